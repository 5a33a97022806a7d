/*
 * Plays a JSON scenario through the real game and prints what happened as one JSON document, or
 * one line on stderr when it cannot. The text is parsed, then checked in full against the known
 * scenes, components and fields, and only then run step by step by a Run that drives the session's
 * world. The game works on staged copies of the data and preferences folders, which are written
 * back only after a run without errors and after the session has closed. Faults in the scenario
 * travel as a thrown Refusal to checkScenario or runScenario, which turn it into text. The running
 * code leans on the checks made beforehand and repeats few of them.
 */
#include "app/ScenarioRunner.h"

#include "app/ScenarioStaging.h"
#include "app/Session.h"
#include "app/StateHash.h"
#include "platform/input/Pointer.h"
#include "platform/motion/DriveInput.h"
#include "platform/scene/JsonInput.h"
#include "platform/scene/Reflection.h"
#include "platform/services/AdService.h"
#include "platform/services/Analytics.h"
#include "platform/services/Log.h"
#include "platform/services/Reachability.h"
#include "platform/services/Toast.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/DataDir.h"
#include "platform/store/DesktopPrefs.h"
#include "platform/time/Clock.h"
#include "platform/ui/UiInputSystem.h"
#include "platform/ui/Widgets.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>

namespace app {
using nlohmann::json;
using nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

// Carries the one-line reason a scenario is turned down. It does not derive from std::exception,
// so a handler for standard exceptions lets it through; callers of validate and Run::step must
// catch this type by name.
struct Refusal {
  std::string message;
};

// The ad step dereferences what adFormatNamed and adEventNamed return without a test, so a name
// may be added to these two sets only if those functions know it.
const std::set<std::string> kAdFormats = {
    "app_open", "interstitial", "rewarded", "rewarded_interstitial", "banner", "mrec"};
const std::set<std::string> kAdEvents = {"loaded",  "load_failed", "display_failed", "displayed",
                                         "clicked", "hidden",      "reward",         "revenue"};

// What the game has done so far: the log, analytics events, ad service calls and toasts, as the
// document and each report carry them.
void addActivity(ordered_json& out) {
  out["log"] = sc::Log::lines();
  out["analytics"] = json::array();
  // Fields are copied into an ordered object, so an event shows them in the order it reports them;
  // a key that occurs twice keeps its later value.
  for (const sc::AnalyticsEvent& e : sc::Analytics::current().events()) {
    ordered_json entry = ordered_json::object();
    for (const auto& [k, val] : e.fields()) entry[k] = val;
    out["analytics"].push_back(entry);
  }
  out["ads"] = sc::AdService::current().calls();
  out["toasts"] = sc::Toast::current().texts();
}

// The step's own key ("report" steps carry more keys beside it).
std::string stepKind(const json& s) { return s.contains("report") ? "report" : s.begin().key(); }

// Puts the message on one line, since it often quotes keys and names from the scenario that may
// hold line breaks. Being noreturn matters: callers use a value right after the check that would
// have refused it, and Run::component ends in this call instead of a return.
[[noreturn]] void refuse(const std::string& where, const std::string& what) {
  throw Refusal{sc::oneLine(where + ": " + what)};
}

// Every number a step takes ends up in a float somewhere (a position, a pedal, the clock), so
// one beyond the float range is refused rather than turned into infinity.
void requireNumber(const json& v, const std::string& where, const char* what, double min = -1e300) {
  // The default of -1e300 stands for "no minimum" and is left out of the message. With a minimum
  // of 0, a value of -2 gives "must be a number of at least 0.0". The type is tested first because
  // get on a text would throw a JSON error that nobody here catches as a Refusal.
  if (!v.is_number() || v.get<double>() < min)
    refuse(where, std::string(what) + " must be a number" +
                      (min > -1e300 ? " of at least " + json(min).dump() : ""));
  float unused = 0;
  // A value such as 1e39 is a fine double but exceeds the largest float, about 3.4e38. Only the
  // result of the conversion counts; the converted value is dropped.
  if (!sc::jsonFloat(v, unused)) refuse(where, std::string(what) + " is beyond the float range");
}

// The size is tested before the elements, because indexing a const array past its end is
// undefined.
void requireVec3(const json& v, const std::string& where, const char* what) {
  float unused = 0;
  if (!v.is_array() || v.size() != 3 || !sc::jsonFloat(v[0], unused) ||
      !sc::jsonFloat(v[1], unused) || !sc::jsonFloat(v[2], unused))
    refuse(where, std::string(what) + " must be [x, y, z]");
}

// A stored integer is 32 bits; nlohmann holds 18446744073709551615 as unsigned, which a signed
// read turns into -1, so both kinds are range-checked as what they are.
bool isStoredInt(const json& v) {
  // The unsigned test has to come first, since is_number_integer is also true for unsigned values.
  // The parser stores non-negative integers as unsigned, so 2147483648 is refused here, while
  // -2147483648 reaches the signed branch and passes. A number written as 1.0 is a float and fails
  // both.
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::uint64_t(INT32_MAX);
  return v.is_number_integer() && v.get<std::int64_t>() >= INT32_MIN &&
         v.get<std::int64_t>() <= INT32_MAX;
}

// The start scene as Session::resolve takes it: a name, or an index written as digits.
std::string sceneArg(const json& s) { return s.is_string() ? s.get<std::string>() : s.dump(); }

// Besides giving the type to the caller, this check is what lets Run::component dereference the
// registry lookup without testing it.
const sc::ComponentType& requireType(const json& v, const std::string& where) {
  if (!v.is_string()) refuse(where, "\"component\" must name a component class");
  const sc::ComponentType* t = sc::ComponentRegistry::get().find(v.get<std::string>());
  if (!t) refuse(where, "unknown component \"" + v.get<std::string>() + "\"");
  return *t;
}

// Everything that can be checked before the game starts is checked here.
void validate(const json& doc, Session& session) {
  // Object names are checked here only for being texts: whether such an object exists is known
  // once the scene runs, so Run refuses those later. Unknown keys are refused so that a misspelt
  // one does not pass unnoticed.
  if (!doc.is_object()) refuse("scenario", "must be a JSON object");
  static const std::set<std::string> keys = {"store", "network", "ads", "scene", "dt", "steps"};
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (!keys.count(it.key())) refuse("scenario", "unknown key \"" + it.key() + "\"");
  if (doc.contains("store")) {
    if (!doc["store"].is_object()) refuse("store", "must map keys to integers or texts");
    for (auto it = doc["store"].begin(); it != doc["store"].end(); ++it) {
      const json& v = it.value();
      // The seeding in runScenario treats whatever is not a text as an int, so floats, booleans
      // and null must be stopped here.
      if (!isStoredInt(v) && !v.is_string())
        refuse("store." + it.key(), "must be a 32-bit integer or a text");
    }
  }
  if (doc.contains("network") && !doc["network"].is_boolean())
    refuse("network", "must be true or false");
  if (doc.contains("ads")) {
    const json& a = doc["ads"];
    if (!a.is_object()) refuse("ads", "must be an object");
    for (auto it = a.begin(); it != a.end(); ++it) {
      const std::string k = it.key();
      // runScenario reads these with value(), which throws a JSON type error on a wrong type
      // rather than a Refusal, so the types are settled now.
      if (k == "fill") {
        if (!it->is_boolean()) refuse("ads.fill", "must be true or false");
      } else if (k == "latency" || k == "watch") {
        requireNumber(*it, "ads." + k, "the value", 0.0);
      } else if (k == "error") {
        if (!it->is_string() || !sc::AdError::named(it->get<std::string>()))
          refuse("ads.error", "must be a known error name such as \"NO_FILL\"");
      } else {
        refuse("ads", "unknown key \"" + k + "\"");
      }
    }
  }
  if (doc.contains("scene")) {
    const json& s = doc["scene"];
    if (!s.is_string() && !s.is_number_integer())
      refuse("scene", "must be a scene name or build index");
    // An index goes through the same lookup as a name: 3 becomes "3". A 3.0 has already been
    // refused, as it is not an integer.
    const std::string v = sceneArg(s);
    if (!session.resolve(v)) refuse("scene", "there is no scene \"" + v + "\"");
  }
  if (doc.contains("dt")) {
    requireNumber(doc["dt"], "dt", "the frame step");
    // Zero is excluded because the seconds step runs frames until the clock has advanced, which a
    // zero step would never achieve.
    if (doc["dt"].get<double>() <= 0.0 || doc["dt"].get<double>() > 1.0)
      refuse("dt", "must be above 0 and at most 1");
  }
  // A scenario without steps is valid: the game starts and the output describes it with no frame
  // run.
  if (!doc.contains("steps")) return;
  if (!doc["steps"].is_array()) refuse("steps", "must be an array");
  const json& steps = doc["steps"];
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const json& s = steps[i];
    // Steps are counted from 1, and runScenario builds the same text, so a refusal during the run
    // names a step as one from this check does.
    const std::string where = "step " + std::to_string(i + 1);
    if (!s.is_object() || s.empty()) refuse(where, "must be an object with one step");
    // JSON objects here keep their keys sorted, so a report with "fields" would have that as its
    // first key; stepKind therefore looks for "report" before taking the first one.
    const std::string kind = stepKind(s);
    const std::string at = where + " (" + kind + ")";
    if (kind == "report") {
      if (!s["report"].is_string()) refuse(at, "needs a report name");
      for (auto it = s.begin(); it != s.end(); ++it)
        if (it.key() != "report" && it.key() != "objects" && it.key() != "fields")
          refuse(at, "unknown key \"" + it.key() + "\"");
      if (s.contains("objects")) {
        if (!s["objects"].is_array()) refuse(at, "\"objects\" must list object names");
        for (const json& o : s["objects"])
          if (!o.is_string()) refuse(at, "\"objects\" must list object names");
      }
      if (s.contains("fields")) {
        if (!s["fields"].is_array()) refuse(at, "\"fields\" must be an array");
        for (const json& f : s["fields"]) {
          // The contains tests must precede the lookups, because operator[] on a const object
          // requires the key to exist.
          if (!f.is_object() || !f.contains("component") || !f.contains("name") ||
              !f["name"].is_string())
            refuse(at, "each field needs \"component\" and \"name\"");
          const sc::ComponentType& t = requireType(f["component"], at);
          // Run::step dereferences the same field lookup unchecked when it fills the report.
          if (!t.field(f["name"].get<std::string>()))
            refuse(at, t.name + " has no field \"" + f["name"].get<std::string>() + "\"");
          if (f.contains("object") && !f["object"].is_string())
            refuse(at, "\"object\" must be an object name");
        }
      }
      // A report may hold several keys, so it must skip the single-key rule below.
      continue;
    }
    // With two keys the sorted order, not the written one, would decide which step runs, so a
    // second key is refused.
    if (s.size() != 1) refuse(where, "must hold exactly one step");
    const json& v = s.begin().value();
    if (kind == "frames") {
      // An unsigned value too large for long long turns negative on this read, so
      // 18446744073709551615 becomes -1 and is refused too.
      if (!v.is_number_integer() || v.get<long long>() < 0)
        refuse(at, "must be a whole number of frames");
    } else if (kind == "seconds") {
      requireNumber(v, at, "the time", 0.0);
    } else if (kind == "call") {
      if (!v.is_object()) refuse(at, "must be an object");
      // A missing component becomes null here, which requireType refuses with the same message as
      // a wrong type.
      const sc::ComponentType& t = requireType(v.value("component", json()), at);
      if (!v.contains("op") || !v["op"].is_string()) refuse(at, "needs an \"op\"");
      if (!t.op(v["op"].get<std::string>()))
        refuse(at, t.name + " has no operation \"" + v["op"].get<std::string>() + "\"");
      if (v.contains("object") && !v["object"].is_string())
        refuse(at, "\"object\" must be an object name");
      if (v.contains("arg") && !v["arg"].is_string() && !v["arg"].is_number())
        refuse(at, "\"arg\" must be a text or a number");
      // The argument stays optional here, as the format says; one that is given must fit.
      if (v.contains("arg"))
        if (std::string bad = sc::argProblem(t, *t.op(v["op"].get<std::string>()), v["arg"]);
            !bad.empty())
          refuse(at, bad);
    } else if (kind == "press") {
      if (!v.is_string()) refuse(at, "must name an object");
    } else if (kind == "move") {
      if (!v.is_object() || !v.contains("object") || !v["object"].is_string())
        refuse(at, "needs an \"object\"");
      // Position takes precedence over "to", as in Run::step; when it is given, "to" and "offset"
      // are neither checked nor read.
      if (v.contains("position"))
        requireVec3(v["position"], at, "\"position\"");
      else if (v.contains("to") && v["to"].is_string()) {
        if (v.contains("offset")) requireVec3(v["offset"], at, "\"offset\"");
      } else
        refuse(at, "needs a \"position\" or a \"to\" object");
    } else if (kind == "pointer") {
      if (!v.is_object()) refuse(at, "must be an object");
      // Every key is optional, because the step fills in what is left out from the present pointer
      // state. The drive step below works the same way.
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (it.key() == "held") {
          if (!it->is_boolean()) refuse(at, "\"held\" must be true or false");
        } else if (it.key() == "x" || it.key() == "y") {
          requireNumber(*it, at, "\"x\" and \"y\"");
        } else {
          refuse(at, "unknown key \"" + it.key() + "\"");
        }
      }
    } else if (kind == "drive") {
      if (!v.is_object()) refuse(at, "must be an object");
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (it.key() != "throttle" && it.key() != "steer" && it.key() != "brake")
          refuse(at, "unknown key \"" + it.key() + "\"");
        requireNumber(*it, at, "each input");
      }
    } else if (kind == "ad") {
      if (!v.is_object() || !v.contains("format") || !v.contains("event"))
        refuse(at, "needs \"format\" and \"event\"");
      if (!v["format"].is_string() || !kAdFormats.count(v["format"].get<std::string>()))
        refuse(at, "unknown ad format");
      if (!v["event"].is_string() || !kAdEvents.count(v["event"].get<std::string>()))
        refuse(at, "unknown ad event");
    } else if (kind == "timescale") {
      // The clock holds its scale to this range; a scenario asking for more is a mistake.
      if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > sc::Clock::kMaxTimeScale)
        refuse(at, "the time scale must be a number from 0 to " +
                       std::to_string(static_cast<int>(sc::Clock::kMaxTimeScale)));
    } else {
      // A new kind of step needs a branch here and one in Run::step, where a kind without a branch
      // would do nothing and say nothing.
      refuse(where, "unknown step \"" + kind + "\"");
    }
  }
}

// The plain json type sorts its keys, so the output does not depend on the order in which the
// store lists its entries. The visit writes each value in its own type, keeping integers and texts
// apart.
json storeJson(sc::SettingsStore& store) {
  json out = json::object();
  for (const sc::SettingEntry& e : store.entries())
    std::visit([&](const auto& v) { out[e.key] = v; }, e.value);
  return out;
}

// Carries out validated steps on a started session. It holds the session by reference and must not
// outlive it. What it still refuses depends on the live scene: a missing object, a component the
// object lacks, or a press on something that is no button.
class Run {
public:
  Run(Session& s, double dt) : session_(s), dt_(dt) {}

  // Both steps that let time pass go through here, which keeps the frame count in step with the
  // world.
  void frame() {
    session_.world().step(dt_);
    ++frames_;
  }

  // The time is rounded to microseconds so that summing errors stay out of the output:
  // 0.30000000000000004 is written as 0.3.
  ordered_json summary() {
    sc::World& w = session_.world();
    return {{"scene", session_.scenes().currentName()},
            {"timescale", w.clock().timeScale()},
            {"frames", frames_},
            {"time", std::round(w.clock().realTime() * 1e6) / 1e6},
            {"store", storeJson(session_.store())}};
  }

  // A name that is not found ends the whole scenario with status 2, and the staged data is then
  // not written back.
  sc::GameObject& object(const std::string& name, const std::string& at) {
    sc::GameObject* o = session_.world().findAny(name);
    if (!o) refuse(at, "no object named \"" + name + "\"");
    return *o;
  }

  // Serves call steps and report fields alike. With an object named, the component must be on it;
  // without one, the first object in the world's order that has the component is taken, so naming
  // the object matters where several have it.
  sc::Component& component(const json& v, const std::string& at) {
    const sc::ComponentType& t =
        *sc::ComponentRegistry::get().find(v["component"].get<std::string>());
    if (v.contains("object")) {
      sc::Component* c = object(v["object"].get<std::string>(), at).getComponent(t);
      if (!c) refuse(at, "\"" + v["object"].get<std::string>() + "\" has no " + t.name);
      return *c;
    }
    // Objects already marked for destruction are passed over, so a step does not act on one that
    // is on its way out.
    for (sc::GameObject* o : session_.world().objects())
      if (!o->pendingDestroy())
        if (sc::Component* c = o->getComponent(t)) return *c;
    refuse(at, "no " + t.name + " in the loaded scenes");
  }

  // Expects a step that validate accepted; the lookups below rely on it. Only frames and seconds
  // advance the game, so a pointer or drive step needs one of them after it before the world has
  // run with the new input.
  void step(const json& s, const std::string& at, ordered_json& reports) {
    const std::string kind = stepKind(s);
    const json& v = s[kind];
    sc::World& w = session_.world();
    if (kind == "frames") {
      for (long long i = 0; i < v.get<long long>(); ++i) frame();
    } else if (kind == "seconds") {
      // The small allowance keeps rounding from adding a frame. Ten frames of 0.1 sum to
      // 0.9999999999999999, just short of 1 but past 1 - 1e-9, so one second from time zero takes
      // ten frames and not eleven. A time of 0 runs none.
      const double end = w.clock().realTime() + v.get<double>() - 1e-9;
      while (w.clock().realTime() < end) frame();
    } else if (kind == "call") {
      sc::Component& c = component(v, at);
      // Stays at its default when the step gives no argument. A given number is passed on as a
      // double, even if it was written as an integer.
      sc::OpArg arg;
      if (v.contains("arg"))
        arg = v["arg"].is_string() ? sc::OpArg::of(v["arg"].get<std::string>())
                                   : sc::OpArg::of(v["arg"].get<double>());
      c.call(v["op"].get<std::string>(), arg);
    } else if (kind == "press") {
      sc::GameObject& o = object(v.get<std::string>(), at);
      auto* b = o.getComponent<sc::Button>();
      if (!b) refuse(at, "\"" + o.name() + "\" is not a button");
      // A press on a hidden or disabled button does nothing, as for a player.
      b->press();
    } else if (kind == "move") {
      sc::GameObject& o = object(v["object"].get<std::string>(), at);
      glm::vec3 p;
      if (v.contains("position")) {
        p = {v["position"][0].get<float>(), v["position"][1].get<float>(),
             v["position"][2].get<float>()};
      } else {
        // Takes the target's position once; the moved object does not follow it afterwards. The
        // offset is added as it stands, without being turned by the target's rotation.
        p = object(v["to"].get<std::string>(), at).transform().position();
        if (v.contains("offset"))
          p += glm::vec3(v["offset"][0].get<float>(), v["offset"][1].get<float>(),
                         v["offset"][2].get<float>());
      }
      o.transform().setPosition(p);
    } else if (kind == "timescale") {
      w.clock().setTimeScale(v.get<double>());
    } else if (kind == "pointer") {
      // Keys left out keep their present value, so x 5 and y 9 followed by a step with only held
      // true presses at 5, 9. The pointer then stays held until a later step says otherwise.
      const glm::vec2 at2 = sc::Pointer::position();
      sc::Pointer::set(
          v.value("held", sc::Pointer::held()),
          {v.value("x", static_cast<double>(at2.x)), v.value("y", static_cast<double>(at2.y))});
    } else if (kind == "drive") {
      // Inputs left out keep their value, so a throttle set once still applies after a step that
      // only steers.
      const sc::DriveState d = sc::DriveInput::get();
      sc::DriveInput::set(v.value("throttle", d.throttle), v.value("steer", d.steer),
                          v.value("brake", d.brake));
    } else if (kind == "ad") {
      sc::AdService::current().inject(*sc::adFormatNamed(v["format"].get<std::string>()),
                                      *sc::adEventNamed(v["event"].get<std::string>()));
    } else if (kind == "report") {
      // A report is a snapshot taken at this step; frames run later do not change it.
      ordered_json r = summary();
      addActivity(r);
      r["objects"] = ordered_json::object();
      if (s.contains("objects"))
        for (const json& n : s["objects"])
          r["objects"][n.get<std::string>()] = sc::describeObject(object(n.get<std::string>(), at));
      r["fields"] = ordered_json::object();
      if (s.contains("fields"))
        for (const json& f : s["fields"]) {
          sc::Component& c = component(f, at);
          const std::string name = f["name"].get<std::string>();
          // The object's name leads the key only when the scenario gave it: object Door, component
          // Button and field x give "Door.Button.x", without the object "Button.x". Two fields
          // with the same key leave only the later one.
          const std::string key =
              (f.contains("object") ? f["object"].get<std::string>() + "." : "") + c.type().name +
              "." + name;
          r["fields"][key] = sc::getField(c, *c.type().field(name));
        }
      // Reports are kept by name, so using a name again replaces the earlier report.
      reports[v.get<std::string>()] = r;
    }
  }

private:
  Session& session_;
  double dt_;
  // Counts the frames run by the steps alone; whatever session.start does is not included.
  long long frames_ = 0;
};

}  // namespace

namespace {

// The scenario's text as a document, or "" and doc untouched with the one-line reason.
std::string parseScenario(const std::string& text, const std::string& rawName, json& doc) {
  // The name is a path given from outside and may hold line breaks, which would split the one-line
  // reason.
  const std::string name = sc::oneLine(rawName);
  // Measured on the raw text before parsing, so a document nested beyond the limit is never built.
  if (const std::size_t at = sc::jsonNestingExceeded(text); at != std::string::npos)
    return name + " nests more than " + std::to_string(sc::kMaxJsonNesting) +
           " levels deep (byte " + std::to_string(at) + ")";
  try {
    // doc is assigned only once parse has returned, which keeps it untouched on failure. Of the
    // handlers below, parse_error must come first, since it derives from json::exception and
    // carries the byte position.
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    return name + " is not valid JSON (byte " + std::to_string(e.byte) + ")";
  } catch (const json::exception& e) {
    // Valid syntax the library cannot hold, such as a number beyond double range.
    return name + " is not readable JSON (" + sc::jsonErrorText(e) + ")";
  }
  return {};
}

}  // namespace

// Checks a scenario without running it: nothing is staged, stored or started. Returns an empty
// string when it is valid. The scene name is resolved through the session, and runScenario reads
// the scenes before it makes the same check.
std::string checkScenario(const std::string& text, const std::string& name, Session& session) {
  json doc;
  if (std::string why = parseScenario(text, name, doc); !why.empty()) return "scenario: " + why;
  try {
    validate(doc, session);
  } catch (const Refusal& r) {
    return "scenario: " + r.message;
  }
  return {};
}

// Returns 0 after printing the result, 2 when the scenario cannot be read or is refused, and 1
// when setting up the game or writing the data back fails. opts.scenario is dereferenced without a
// test, so the caller must have set it.
int runScenario(const Options& opts) {
  json doc;
  {
    std::ifstream in(*opts.scenario, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "scenario: %s cannot be read\n", opts.scenario->c_str());
      return 2;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (std::string why = parseScenario(text, *opts.scenario, doc); !why.empty()) {
      std::fprintf(stderr, "scenario: %s\n", why.c_str());
      return 2;
    }
  }

  const fs::path dataDir = sc::dataDirectory(opts.dataDir);
  const fs::path configDir = sc::configDirectory(opts.dataDir);
  // Outlive the session below, whose stores write into them until it closes. The desktop
  // preferences have a staging folder of their own unless --data-dir put them beside the store.
  const ScenarioStaging staged;
  // Left empty when one folder serves both purposes; the tests of stagedConfig below pick between
  // one copy and two.
  std::optional<ScenarioStaging> stagedConfig;
  if (configDir != dataDir) stagedConfig.emplace();

  // These are shared by the whole process, so anything left from earlier use would leak into this
  // run's log and input.
  sc::Log::clear();
  sc::DriveInput::reset();
  sc::Pointer::reset();
  ordered_json out;
  int status = 0;
  {
    // This block closes the session before the commit further down, so that the stores' last
    // writes are in the copies that get written back.
    Session session;
    std::string error;
    // Must come before validate, which looks up the start scene among the scenes read here.
    if (!session.readScenes(error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    try {
      // Runs before the data folders are touched, so a refused scenario does not even cause a bad
      // settings file to be moved aside.
      validate(doc, session);
    } catch (const Refusal& r) {
      std::fprintf(stderr, "scenario: %s\n", r.message.c_str());
      return 2;
    }
    // A settings file the game could not use (a FIFO, a device, a huge file, a corrupt one) is
    // moved aside as a start of the game does, rather than skipped by the copy.
    {
      // The stores are opened only for that effect and dropped at once. The error_code form makes
      // a missing folder a plain false instead of an exception, so it is skipped.
      std::error_code ec;
      if (fs::is_directory(dataDir, ec)) sc::SettingsStore::open(dataDir);
      if (stagedConfig && fs::is_directory(configDir, ec))
        sc::SettingsStore::open(configDir, sc::DesktopPrefs::kFileName);
    }
    // An empty path means the staging folder itself could not be made, and error() then holds the
    // reason. The second folder is filled only if the first one succeeded.
    std::string stageErr = staged.path().empty() ? staged.error() : staged.fill(dataDir);
    if (stageErr.empty() && stagedConfig)
      stageErr =
          stagedConfig->path().empty() ? stagedConfig->error() : stagedConfig->fill(configDir);
    if (!stageErr.empty()) {
      std::fprintf(stderr, "scenario: cannot stage the data directory: %s\n", stageErr.c_str());
      return 1;
    }
    const fs::path& staging = staged.path();

    // Online unless the scenario says otherwise, so the result does not hang on the machine's own
    // connection.
    sc::Reachability::setOverride(doc.value("network", true));
    if (doc.contains("ads")) {
      const json& a = doc["ads"];
      session.adSettings.fill = a.value("fill", session.adSettings.fill);
      session.adSettings.latency = a.value("latency", session.adSettings.latency);
      session.adSettings.watch = a.value("watch", session.adSettings.watch);
      session.adSettings.error = a.value("error", session.adSettings.error);
    }
    // Stays null when the scenario names no scene, leaving the choice to session.start. A named
    // one was already resolved by validate.
    const sc::SceneEntry* start = nullptr;
    if (doc.contains("scene")) start = session.resolve(sceneArg(doc["scene"]));
    // The store is seeded before anything starts, so first hooks already see it.
    {
      // The seeds go on top of the copied settings, so keys the scenario does not mention keep
      // their stored values. The inner block lets go of this store before openStore opens the same
      // folder.
      auto seed = sc::SettingsStore::open(staging);
      if (doc.contains("store"))
        for (auto it = doc["store"].begin(); it != doc["store"].end(); ++it) {
          if (it->is_string())
            seed->setString(it.key(), it->get<std::string>());
          else
            seed->setInt(it.key(), it->get<int>());
        }
    }
    session.openStore(staging, stagedConfig ? stagedConfig->path() : staging);
    if (!session.start(staging, start, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }

    // Pointer steps tap buttons as a finger would.
    session.world().system<sc::UiInputSystem>();
    // The scenario's own dt takes precedence over the one from the options.
    Run run(session, doc.value("dt", opts.dt));
    ordered_json reports = ordered_json::object();
    try {
      const json steps = doc.value("steps", json::array());
      for (std::size_t i = 0; i < steps.size(); ++i)
        run.step(steps[i], "step " + std::to_string(i + 1) + " (" + stepKind(steps[i]) + ")",
                 reports);
    } catch (const Refusal& r) {
      std::fprintf(stderr, "scenario: %s\n", r.message.c_str());
      status = 2;
    }
    // Gathered while the session is still open, since the summary and the hash read its world and
    // store. After a refused step nothing is gathered, and the status also blocks the commit and
    // the output.
    if (status == 0) {
      out = run.summary();
      addActivity(out);
      out["reports"] = reports;
      out["hash"] = StateHash::text(StateHash::of(session.world(), session.store()));
    }
  }
  sc::Reachability::setOverride(std::nullopt);
  if (status == 0) {
    std::string err = staged.commit(dataDir);
    if (err.empty() && stagedConfig) err = stagedConfig->commit(configDir);
    if (!err.empty()) {
      std::fprintf(stderr, "scenario: cannot write the data directory back: %s\n", err.c_str());
      status = 1;
    }
  }
  // Printed last, so a document on stdout means the data was written back as well; errors go to
  // stderr.
  if (status == 0) std::cout << out.dump(2) << std::endl;
  return status;
}

}  // namespace app
