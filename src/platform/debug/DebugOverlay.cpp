/*
 * Draws a Dear ImGui window over the game with frame times, the clock, the scene's object tree and
 * the stored settings. The constructor creates the ImGui context, then its SDL2 and OpenGL3
 * backends; the destructor takes them down in reverse, and only if ready_ says the start worked.
 * While the overlay is open, handleEvent() feeds input to ImGui and draw() builds and renders a
 * whole frame, reading the world and the store anew each time.
 */
#include "platform/debug/DebugOverlay.h"

#include "platform/scene/Assert.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"
#include "platform/store/SettingsStore.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <nlohmann/json.hpp>

#include <string>
#include <variant>

namespace sc {
namespace {

bool g_contextInUse = false;  // Dear ImGui keeps one current context: one overlay at a time
const ImVec4 kInactive{0.6f, 0.6f, 0.6f, 1.0f};

// Button and finger releases are left out, so handleEvent() does not claim them and a press begun
// outside the window still gets its release.
bool isPointerEvent(Uint32 type) {
  return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEWHEEL ||
         type == SDL_FINGERDOWN || type == SDL_FINGERMOTION;
}

// A field as one short line: a reference shows the name of what it points at.
std::string shortText(const nlohmann::json& v) {
  if (v.is_object() && v.contains("name") && v["name"].is_string())
    return "-> " + v["name"].get<std::string>();
  // A list of references is joined on one line, as in "[-> A, -> B]". Only the first element is
  // tested; plain lists and empty ones are dumped as JSON.
  if (v.is_array() && !v.empty() && v.front().is_object()) {
    std::string out = "[";
    for (const auto& e : v) out += (out.size() > 1 ? ", " : "") + shortText(e);
    return out + "]";
  }
  return v.dump();
}

void component(Component& c) {
  // The tree label is the same for each component, so the address is what keeps their open states
  // apart.
  ImGui::PushID(&c);
  const char* state = c.enabled() ? "" : "  (disabled)";
  if (ImGui::TreeNode("component", "%s%s", c.type().name.c_str(), state)) {
    for (const FieldInfo& f : c.type().fields) {
      const std::string value = shortText(getField(c, f));
      ImGui::TextWrapped("%s = %s", f.name.c_str(), value.c_str());
    }
    // Only an open node may be popped, while the ID above is popped either way.
    ImGui::TreePop();
  }
  ImGui::PopID();
}

// Children are visited only under an expanded node, so the cost of the tree follows what is open
// on screen.
void object(GameObject& o) {
  ImGui::PushID(&o);
  const bool live = o.activeInHierarchy();
  if (!live) ImGui::PushStyleColor(ImGuiCol_Text, kInactive);
  // Own flag and hierarchy state both show: an active object under an inactive parent is grey
  // but not marked off.
  const bool expanded =
      ImGui::TreeNode("object", "%s %s", o.activeSelf() ? "[x]" : "[ ]", o.name().c_str());
  // Popped before the children are drawn, so the grey covers this line alone and each object picks
  // its own colour.
  if (!live) ImGui::PopStyleColor();
  if (expanded) {
    ImGui::TextDisabled("tag %s, %s", o.tag().c_str(),
                        live ? "active in hierarchy" : "not active in hierarchy");
    for (const auto& c : o.components()) component(*c);
    for (Transform* child : o.transform().children()) object(child->gameObject());
    ImGui::TreePop();
  }
  ImGui::PopID();
}

}  // namespace

DebugOverlay::DebugOverlay(World& world, SDL_Window* window, void* glContext, bool gles)
    : world_(world) {
  SC_ASSERT(!g_contextInUse, "one DebugOverlay at a time: drop the old one first");
  if (gles) {
    // The OpenGL3 backend in Debian's libimgui is built for desktop GL only.
    log("debug: no overlay on a GLES context (F1 does nothing)");
    return;
  }
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini in the working folder
  ImGui::StyleColorsDark();
  const bool platform = ImGui_ImplSDL2_InitForOpenGL(window, glContext);
  if (!platform || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
    log("debug: the overlay could not start on this GL (F1 does nothing)");
    // If only the GL backend failed, the SDL2 one is already up and must go before the context it
    // is attached to.
    if (platform) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    return;
  }
  // Set only once everything has started, so a failed attempt does not block a later overlay and
  // leaves the destructor nothing to undo.
  g_contextInUse = ready_ = true;
}

DebugOverlay::~DebugOverlay() {
  if (!ready_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  g_contextInUse = false;
}

void DebugOverlay::setOpen(bool open) {
  if (open == open_) return;
  // Kept even when the overlay could not start; only the log line depends on ready_.
  open_ = open;
  if (ready_) log(open ? "debug: overlay open" : "debug: overlay closed");
}

bool DebugOverlay::handleEvent(const SDL_Event& e) {
  if (!isOpen()) return false;
  ImGui_ImplSDL2_ProcessEvent(&e);
  // ImGui works out WantCaptureMouse in NewFrame(), so the answer reflects the last frame drawn.
  return isPointerEvent(e.type) && ImGui::GetIO().WantCaptureMouse;
}

void DebugOverlay::draw() {
  if (!isOpen()) return;
  // Both backends go before ImGui::NewFrame(), which needs the window size and time step that the
  // SDL2 one supplies.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();

  // With no ini file, these apply when the window first appears in a run; after that, moving or
  // resizing it by hand sticks.
  ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({430, 560}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.85f);
  if (ImGui::Begin("Siren City debug (F1)")) {
    const Clock& clock = world_.clock();
    ImGui::Text("frame time (last second, %zu frames)", stats_.count());
    ImGui::Text("  median %.2f ms, 95th percentile %.2f ms", stats_.median() * 1000.0,
                stats_.percentile95() * 1000.0);
    ImGui::Text("time scale %.2f   frame %llu   real time %.1f s", clock.timeScale(),
                static_cast<unsigned long long>(clock.frameCount()), clock.realTime());
    ImGui::Text("scene \"%s\" (%d): %zu objects, %zu components", Scenes::currentName().c_str(),
                Scenes::currentIndex(), world_.objects().size(), world_.componentCount());
    if (ImGui::CollapsingHeader("Scene", ImGuiTreeNodeFlags_DefaultOpen)) drawSceneTree();
    if (ImGui::CollapsingHeader("Store", ImGuiTreeNodeFlags_DefaultOpen)) drawStore();
  }
  // ImGui wants End() even when Begin() returned false for a collapsed window.
  ImGui::End();

  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugOverlay::drawSceneTree() {
  // Starts from the roots; object() reaches the rest through their transforms.
  for (GameObject* o : world_.roots())
    if (!o->pendingDestroy()) object(*o);
}

void DebugOverlay::drawStore() {
  const std::vector<SettingEntry> entries = Prefs::store().entries();
  if (entries.empty()) {
    ImGui::TextDisabled("nothing stored yet");
    return;
  }
  // Unlike Begin() and End(), a table that did not begin must not be ended.
  if (!ImGui::BeginTable("store", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV)) return;
  for (const SettingEntry& e : entries) {
    ImGui::TableNextRow();
    ImGui::TableSetColumnIndex(0);
    ImGui::TextUnformatted(e.key.c_str());
    ImGui::TableSetColumnIndex(1);
    // A value that is not an int32 is taken to be a string; std::get would throw on another type,
    // so a new kind of setting needs its own branch.
    if (const auto* i = std::get_if<std::int32_t>(&e.value))
      ImGui::Text("%d", *i);
    else
      ImGui::Text("\"%s\"", std::get<std::string>(e.value).c_str());
  }
  ImGui::EndTable();
}

}  // namespace sc
