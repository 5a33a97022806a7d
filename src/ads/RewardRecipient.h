#pragma once
// Who a watched rewarded video pays: the garage. The ad manager reaches it only through this
// seam, so that ads code never includes front-end code. The garage implements CompleteMethod
// and, in its .cpp, installs a lookup of its static instance:
//   RewardRecipient::setLookup([]() -> RewardRecipient* { return Garage::instance.get(); });
namespace game {

class RewardRecipient {
public:
  virtual ~RewardRecipient() = default;
  // Pays the reward of a watched rewarded video.
  virtual void CompleteMethod() = 0;

  using Lookup = RewardRecipient* (*)();
  static void setLookup(Lookup lookup) { lookup_ = lookup; }
  static Lookup lookup() { return lookup_; }
  // The live recipient, or null (no lookup installed, or no live garage).
  static RewardRecipient* current() { return lookup_ ? lookup_() : nullptr; }

private:
  static inline Lookup lookup_ = nullptr;
};

}  // namespace game
