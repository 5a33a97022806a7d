#pragma once
// A component that writes each hook it gets into a shared journal, "name:hook", and can run a
// piece of test code from a hook.
#include "platform/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace sctest {

class Probe : public sc::Component {
public:
  static std::vector<std::string>& journal();
  static void describe(sc::TypeBuilder<Probe>& t);

  std::string label = "probe";
  int counter = 0;
  std::string lastArg;
  sc::Ref<sc::GameObject> other;
  std::function<void(Probe&, const std::string& hook)> onHook;

  void onLoad() override { note("load"); }
  void onEnable() override { note("enable"); }
  void onStart() override { note("start"); }
  void onUpdate() override { note("update"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void onPause(bool paused) override { note(paused ? "pause" : "resume"); }

  void Bump() { ++counter; }
  void Say(std::string s) {
    lastArg = s;
    note("say " + s);
  }
  void Add(int n) { counter += n; }

  // Only the hooks in this list are journaled (all when empty), to keep expectations short.
  static std::vector<std::string>& filter();

private:
  void note(const std::string& hook);
};

}  // namespace sctest
