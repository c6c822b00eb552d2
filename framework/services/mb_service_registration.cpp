/*
 * Exposes the registration group as a scene field and supplies the texts that name a registration
 * in the loader's replacement warning: object name or class name.
 */
#include "framework/services/mb_service_registration.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/type_name.h"

namespace game {

void MBServiceRegistration::Fields(engine::FieldSink& f) { f.Add("m_registrationGroup", m_registrationGroup); }

std::string MBServiceRegistration::Describe() const {
  return "object '" + Name() + "'";
}

std::string ServiceRegistration::Describe() const { return engine::FullTypeNameOf(*this); }

}  // namespace game
