#pragma once

namespace game {

class IDoodad;

/// A breakable block, smashed by slams and the hero's attacks. The level objects' smash block
/// implements it.
class ISmashBlock {
public:
  virtual ~ISmashBlock() = default;
  /// Starts breaking: `attacker` is credited, `timesChained` blocks broke before it in the chain,
  /// `elapsed` seconds of the chain have passed.
  virtual void StartSmash(IDoodad* attacker, int timesChained, float elapsed) = 0;
};

/// A devolution block: a smash block that even a slam which breaks nothing else breaks. The smash-block
/// side is shared (virtual), so a devolution block that is also a plain block's subclass is found under
/// either contract.
class IDevoBlock : public virtual ISmashBlock {};

}  // namespace game
