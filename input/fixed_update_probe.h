#pragma once

namespace game {

/// Whether the current engine's FixedUpdateService is inside a physics step; false without a service
/// locator or without the service. The service is looked up once per engine and kept while it lives.
/// ButtonInput asks this (it sits below the gameplay core and cannot see the service itself).
bool FixedUpdateServiceInFixedUpdate();

/// Gives ButtonInput the test above. Called by RegisterInputTypes.
void InstallFixedUpdateProbe();

}  // namespace game
