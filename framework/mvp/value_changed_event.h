#pragma once

namespace game {

/// A value before a change and the change itself.
template <class T>
class ValueChangedEvent {
public:
  ValueChangedEvent(T beforeVal, T deltaVal) : m_deltaVal(deltaVal), m_beforeVal(beforeVal) {}
  T deltaVal() const { return m_deltaVal; }
  T beforeVal() const { return m_beforeVal; }

private:
  T m_deltaVal;
  T m_beforeVal;
};

class IntValueChangedEvent final : public ValueChangedEvent<int> {
public:
  using ValueChangedEvent<int>::ValueChangedEvent;
  int newVal() const { return deltaVal() + beforeVal(); }
};

/// Event arguments of a value update. Note the order: (delta, before).
template <class T>
class ValueUpdatedEventArgs {
public:
  ValueUpdatedEventArgs(T deltaVal, T beforeVal) : m_deltaVal(deltaVal), m_beforeVal(beforeVal) {}
  T DeltaVal() const { return m_deltaVal; }
  T BeforeVal() const { return m_beforeVal; }

private:
  T m_deltaVal;
  T m_beforeVal;
};

}  // namespace game
