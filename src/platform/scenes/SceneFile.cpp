#include "platform/scenes/SceneFile.h"

#include "platform/scene/JsonInput.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/scenes/ParsedScene.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/scenes/SceneDigest.h"
#include "platform/scenes/ScenePlaces.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

namespace sc {
using nlohmann::json;

namespace {

struct ExpandError {
  std::string message;
};

// Objects nest at most this deep (a template's objects count where they land) and one load
// makes at most this many. The shipped scenes nest 8 deep and the gameplay scene, the largest,
// makes 11,382 objects; a file past either is a mistake or hostile, refused before it eats the
// stack or the memory.
constexpr int kMaxObjectDepth = 128;
constexpr std::size_t kMaxObjects = 250'000;
// Templates and parts placing templates and parts: the shipped scenes go 4 deep.
constexpr int kMaxTemplateNesting = 16;

struct Expander {
  // Into the parsed files, which docs and the caller's own document keep alive: a template is
  // copied where it is placed, not once more when it is read.
  std::map<std::string, const json*> templates;
  std::map<std::string, const json*> parts;
  std::vector<std::shared_ptr<const json>> docs;
  int anonymous = 0;
  std::size_t objects = 0;
  std::size_t ids = 0;
  ScenePlaces places;
  // The places of the objects being expanded, innermost last: a nested object's place text
  // starts with one of theirs.
  std::vector<std::pair<const std::string*, int>> open;

  int placeOf(const std::string& here) {
    for (auto it = open.rbegin(); it != open.rend(); ++it)
      if (std::string_view(here).starts_with(*it->first))
        return places.add(it->second, std::string_view(here).substr(it->first->size()));
    return places.add(-1, here);
  }
  struct Opened {
    Expander& ex;
    Opened(Expander& e, const std::string& here, int place) : ex(e) {
      ex.open.emplace_back(&here, place);
    }
    ~Opened() { ex.open.pop_back(); }
  };

  static std::string label(const json& node) {
    if (node.is_object() && node.contains("name") && node["name"].is_string())
      return " \"" + node["name"].get<std::string>() + "\"";
    return {};
  }

  static void mergeComponents(json& into, const json& extra, const std::string& where) {
    if (!extra.is_array()) throw ExpandError{where + ": \"components\" must be an array"};
    if (!into.contains("components")) into["components"] = json::array();
    json& list = into["components"];
    for (std::size_t i = 0; i < extra.size(); ++i) {
      const json& c = extra[i];
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        throw ExpandError{where + ": components[" + std::to_string(i) + "] needs a \"type\""};
      bool merged = false;
      for (json& existing : list)
        if (existing.is_object() && existing.contains("type") && existing["type"] == c["type"]) {
          for (auto it = c.begin(); it != c.end(); ++it) existing[it.key()] = it.value();
          merged = true;
          break;
        }
      if (!merged) list.push_back(c);
    }
  }

  static void applyPatch(ObjSpec& item, const json& patch, const std::string& where) {
    if (!patch.is_object()) throw ExpandError{where + ": an override must be an object"};
    for (auto it = patch.begin(); it != patch.end(); ++it) {
      if (it.key() == "components")
        mergeComponents(item.obj, it.value(), where);
      else if (it.key() != "children" && it.key() != "id" && it.key() != "template" &&
               it.key() != "overrides")
        setMember(item, it.key(), it.value());
    }
  }

  static ObjSpec* findPath(ObjSpec& root, const std::string& path, const std::string& where) {
    ObjSpec* cur = &root;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
      ObjSpec* next = nullptr;
      for (ObjSpec& c : cur->children) {
        if (!c.obj.contains("name")) continue;
        if (!c.obj["name"].is_string())
          throw ExpandError{where + ": override \"" + path +
                            "\" meets a child whose \"name\" is not a text"};
        if (c.obj["name"].get<std::string>() == part) {
          next = &c;
          break;
        }
      }
      if (!next) return nullptr;
      cur = next;
    }
    return cur;
  }

  // The object's own members, without what expansion handles; copied member by member, since
  // copying the node whole would copy every object under it once per level. On an instance its
  // components are merged into the template's; the rest replace what the template gave.
  static void takeMembers(ObjSpec& item, const json& node, const std::string& where,
                          bool instance) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      if (it.key() == "components" && instance)
        mergeComponents(item.obj, it.value(), where);
      else if (it.key() != "children" && it.key() != "id" && it.key() != "overrides" &&
               it.key() != "template")
        setMember(item, it.key(), it.value());
    }
  }

  // The flags and the pose are read as they are merged rather than kept as JSON (three small
  // arrays an object were a fifth of an expanded scene); a value that does not read is marked,
  // and the object's making reports it.
  static void setMember(ObjSpec& item, const std::string& key, const json& value) {
    const auto mark = [&](std::uint8_t bit, bool good) {
      item.badMembers = good ? item.badMembers & ~bit : item.badMembers | bit;
    };
    if (key == "position") return mark(ObjSpec::kBadPosition, readVec3(value, item.position));
    if (key == "rotation") return mark(ObjSpec::kBadRotation, readVec3(value, item.rotation));
    if (key == "scale") return mark(ObjSpec::kBadScale, readVec3(value, item.scale));
    if (key == "active") {
      item.active = value.is_boolean() ? (value.get<bool>() ? 1 : 0) : -1;
      return mark(ObjSpec::kBadActive, value.is_boolean());
    }
    if (key == "survives") {
      item.survives = value.is_boolean() && value.get<bool>();
      return mark(ObjSpec::kBadSurvives, value.is_boolean());
    }
    item.obj[key] = value;
  }

  static bool readVec3(const json& v, glm::vec3& out) {
    glm::vec3 read;
    if (!v.is_array() || v.size() != 3 || !jsonFloat(v[0], read.x) || !jsonFloat(v[1], read.y) ||
        !jsonFloat(v[2], read.z))
      return false;
    out = read;
    return true;
  }

  // depth counts templates and parts placed inside each other, level the objects above this one.
  ObjSpec expand(const json& node, const std::string& scope, const std::string& where, int depth,
                 int level) {
    if (depth > kMaxTemplateNesting)
      throw ExpandError{where + ": templates nest too deep (does one include itself?)"};
    if (!node.is_object()) throw ExpandError{where + ": an object must be a JSON object"};
    const std::string here = where + label(node);
    const int place = placeOf(here);
    const Opened opened(*this, here, place);
    if (level >= kMaxObjectDepth)
      throw ExpandError{here + ": objects nest more than " + std::to_string(kMaxObjectDepth) +
                        " deep"};

    std::string localId;
    if (node.contains("id")) {
      if (!node["id"].is_string() || node["id"].get<std::string>().empty())
        throw ExpandError{here + ": \"id\" must be a non-empty text"};
      localId = node["id"].get<std::string>();
    }
    const std::string scopedId =
        localId.empty() ? "" : (scope.empty() ? localId : scope + "/" + localId);

    ObjSpec item;
    if (node.contains("template")) {
      if (!node["template"].is_string()) throw ExpandError{here + ": \"template\" must be a name"};
      const std::string name = node["template"].get<std::string>();
      auto it = templates.find(name);
      if (it == templates.end()) throw ExpandError{here + ": unknown template \"" + name + "\""};
      // An instance without an id gets an unnamed scope inside the one it sits in, so that its
      // ids stay its own and its references still reach the enclosing instance's ids.
      std::string instanceScope = scopedId;
      if (instanceScope.empty())
        instanceScope = (scope.empty() ? "" : scope + "/") + "~" + std::to_string(++anonymous);
      json body = *it->second;
      if (body.is_object()) body.erase("id");
      item = expand(body, instanceScope, here + " (template " + name + ")", depth + 1, level);
      item.id = scopedId;
      takeMembers(item, node, here, true);
      // Components given on the instance join the template's on its root object, which has one
      // scope: the instance's first, then each enclosing one (a template id wins over an outer
      // id of the same name).
      item.scope = instanceScope;
      if (node.contains("overrides")) {
        const json& ov = node["overrides"];
        if (!ov.is_object())
          throw ExpandError{here + ": \"overrides\" must map child paths to changes"};
        for (auto o = ov.begin(); o != ov.end(); ++o) {
          ObjSpec* target = findPath(item, o.key(), here);
          if (!target) throw ExpandError{here + ": override of unknown child \"" + o.key() + "\""};
          applyPatch(*target, o.value(), here + " override \"" + o.key() + "\"");
        }
      }
    } else {
      // Every object ends here, at the end of its chain of templates.
      if (++objects > kMaxObjects)
        throw ExpandError{here + ": the scene makes more than " + std::to_string(kMaxObjects) +
                          " objects (does a template place itself many times?)"};
      item.obj = json::object();
      if (const auto comps = node.find("components"); comps != node.end() && !comps->is_array())
        throw ExpandError{here + ": \"components\" must be an array"};
      takeMembers(item, node, here, false);
      item.id = scopedId;
      item.scope = scope;
    }
    item.place = place;
    if (!item.id.empty()) ++ids;

    if (node.contains("children")) {
      const json& kids = node["children"];
      if (!kids.is_array()) throw ExpandError{here + ": \"children\" must be an array"};
      expandList(kids, scope, here + " > children", depth, level + 1, item.children);
      item.children.shrink_to_fit();
    }
    return item;
  }

  // A { "part": name } entry stands for that part's objects, as if they were written in its
  // place: same scope, ids unchanged, so a generated part and the hand-written file around it
  // reach each other's ids freely.
  void expandList(const json& list, const std::string& scope, const std::string& where, int depth,
                  int level, std::vector<ObjSpec>& out) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& entry = list[i];
      const std::string at = where + "[" + std::to_string(i) + "]";
      if (!entry.is_object() || !entry.contains("part")) {
        out.push_back(expand(entry, scope, at, depth, level));
        continue;
      }
      if (!entry["part"].is_string()) throw ExpandError{at + ": \"part\" must be a name"};
      const std::string name = entry["part"].get<std::string>();
      if (entry.size() != 1)
        throw ExpandError{at + ": part \"" + name +
                          "\" is placed as it is, with nothing beside \"part\""};
      auto it = parts.find(name);
      if (it == parts.end()) throw ExpandError{at + ": unknown part \"" + name + "\""};
      if (depth > kMaxTemplateNesting)
        throw ExpandError{at + ": parts nest too deep (does one place itself?)"};
      expandList(*it->second, scope, at + " (part " + name + ")", depth + 1, level, out);
    }
  }
};

std::string lineColumn(const std::string& text, std::size_t byte) {
  std::size_t line = 1, col = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

bool readFile(const std::filesystem::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

json parseJson(const std::string& text, const std::string& name) {
  if (const std::size_t at = jsonNestingExceeded(text); at != std::string::npos)
    throw ExpandError{name + ": " + lineColumn(text, at) + ": nests more than " +
                      std::to_string(kMaxJsonNesting) + " levels deep"};
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    std::string what = jsonErrorText(e);
    const auto pos = what.find("syntax error");
    throw ExpandError{name + ": " + lineColumn(text, e.byte == 0 ? 0 : e.byte - 1) + ": " +
                      (pos == std::string::npos ? what : what.substr(pos))};
  } catch (const json::exception& e) {
    // Valid syntax the library cannot hold, such as a number beyond double range.
    throw ExpandError{name + ": " + jsonErrorText(e)};
  }
}

void addTemplates(Expander& ex, const json& doc, const std::string& name) {
  if (doc.contains("templates")) {
    const json& t = doc["templates"];
    if (!t.is_object()) throw ExpandError{name + ": \"templates\" must map names to objects"};
    for (auto it = t.begin(); it != t.end(); ++it) ex.templates[it.key()] = &it.value();
  }
  if (doc.contains("parts")) {
    const json& p = doc["parts"];
    if (!p.is_object()) throw ExpandError{name + ": \"parts\" must map names to lists of objects"};
    for (auto it = p.begin(); it != p.end(); ++it) {
      if (!it.value().is_array())
        throw ExpandError{name + ": part \"" + it.key() + "\" must be a list of objects"};
      ex.parts[it.key()] = &it.value();
    }
  }
}

// Included files already parsed, while SceneData::keepIncludes is on: by path, with the size and
// modification time they were read at, so a changed file is read again.
struct IncludeCache {
  struct Entry {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time;
    std::shared_ptr<const json> doc;
  };
  std::atomic<bool> on{false};
  std::mutex lock;  // parses may run on several threads
  std::map<std::filesystem::path, Entry> files;

  std::shared_ptr<const json> find(const std::filesystem::path& file) {
    if (!on) return nullptr;
    const std::lock_guard<std::mutex> hold(lock);
    const auto it = files.find(file);
    std::error_code ec;
    if (it == files.end() || std::filesystem::file_size(file, ec) != it->second.size ||
        std::filesystem::last_write_time(file, ec) != it->second.time || ec)
      return nullptr;
    return it->second.doc;
  }
  void keep(const std::filesystem::path& file, std::shared_ptr<const json> doc) {
    if (!on) return;
    std::error_code ec;
    Entry e{std::filesystem::file_size(file, ec), std::filesystem::last_write_time(file, ec),
            std::move(doc)};
    const std::lock_guard<std::mutex> hold(lock);
    if (!ec) files[file] = std::move(e);
  }
};
IncludeCache includeCache;

// Templates and parts of the included files, and of the files they include, before the file's own.
void readIncludes(Expander& ex, const json& doc, const std::string& name,
                  const std::filesystem::path& dir, int depth) {
  if (!doc.contains("include")) return;
  if (depth > 8) throw ExpandError{name + ": includes nest too deep (does a file include itself?)"};
  const json& inc = doc["include"];
  if (!inc.is_array()) throw ExpandError{name + ": \"include\" must be a list of files"};
  for (const json& f : inc) {
    if (!f.is_string()) throw ExpandError{name + ": \"include\" must be a list of files"};
    const std::string rel = f.get<std::string>();
    // Includes stay inside the scene folder: no absolute paths, no climbing out.
    const std::filesystem::path relPath(rel);
    if (relPath.is_absolute() || rel.find("..") != std::string::npos)
      throw ExpandError{name + ": include \"" + rel + "\" must be a path inside the scene folder"};
    std::shared_ptr<const json> incDoc = includeCache.find(dir / relPath);
    if (!incDoc) {
      std::string incText;
      if (!readFile(dir / relPath, incText))
        throw ExpandError{name + ": include \"" + rel + "\" cannot be read"};
      incDoc = std::make_shared<const json>(parseJson(incText, rel));
      includeCache.keep(dir / relPath, incDoc);
    }
    ex.docs.push_back(incDoc);
    readIncludes(ex, *incDoc, rel, dir, depth + 1);
    addTemplates(ex, *incDoc, rel);
  }
}

}  // namespace

void SceneData::keepIncludes(bool on) {
  includeCache.on = on;
  const std::lock_guard<std::mutex> hold(includeCache.lock);
  if (!on) includeCache.files.clear();
}

SceneData SceneData::parseFile(const std::filesystem::path& file) {
  std::string text;
  if (!readFile(file, text)) {
    SceneData d;
    d.fileName_ = file.filename().string();
    d.error_ = d.fileName_ + ": cannot be read";
    return d;
  }
  return parseText(text, file.filename().string(), file.parent_path());
}

SceneData SceneData::parseText(const std::string& text, const std::string& fileName,
                               const std::filesystem::path& includeDir) {
  SceneData d;
  d.fileName_ = fileName;
  try {
    auto parsed = std::make_shared<ParsedScene>();
    {
      const json doc = parseJson(text, fileName);
      if (!doc.is_object()) throw ExpandError{fileName + ": the top level must be an object"};
      Expander ex;
      readIncludes(ex, doc, fileName, includeDir, 0);
      addTemplates(ex, doc, fileName);
      if (!doc.contains("objects") || !doc["objects"].is_array())
        throw ExpandError{fileName + ": needs an \"objects\" array"};
      const json& objs = doc["objects"];
      ex.expandList(objs, "", fileName + ": objects", 0, 0, parsed->roots);
      parsed->roots.shrink_to_fit();
      ex.places.shrink();
      parsed->places = std::move(ex.places);
      parsed->objectCount = ex.objects;
      parsed->idCount = ex.ids;
    }
    // With the files' own trees gone, so that the digest takes the room they left rather than
    // adding to the load's peak.
    SceneDigest::digest(*parsed);
    d.parsed_ = std::move(parsed);
  } catch (const ExpandError& e) {
    d.error_ = oneLine(e.message);  // names from the file may hold newlines
  } catch (const json::exception& e) {
    // A shape no check above foresaw still ends as the file's one-line error.
    d.error_ = oneLine(fileName + ": " + jsonErrorText(e));
  }
  return d;
}

std::vector<GameObject*> SceneData::instantiate(World& world, std::string& error,
                                                bool survivorsOnly,
                                                const std::function<void()>& beforeLife) const {
  error.clear();
  if (!ok()) {
    error = error_;
    return {};
  }
  return SceneBuilder(world, *parsed_).build(survivorsOnly, beforeLife, error);
}

std::vector<std::string> SceneData::fieldTexts(const std::string& type, const std::string& field,
                                               const std::string& fallback) const {
  std::vector<std::string> out;
  if (!parsed_) return out;
  std::set<std::string> seen;
  const auto add = [&](const std::string& text) {
    if (!text.empty() && seen.insert(text).second) out.push_back(text);
  };
  std::vector<const ObjSpec*> todo;
  for (auto it = parsed_->roots.rbegin(); it != parsed_->roots.rend(); ++it) todo.push_back(&*it);
  while (!todo.empty()) {
    const ObjSpec& s = *todo.back();
    todo.pop_back();
    if (const auto comps = s.obj.find("components"); comps != s.obj.end() && comps->is_array()) {
      for (const json& c : *comps) {
        const auto t = c.find("type");
        if (t == c.end() || *t != type) continue;
        const auto f = c.find(field);
        if (f == c.end())
          add(fallback);
        else if (f->is_string())
          add(f->get<std::string>());
      }
    }
    for (auto it = s.children.rbegin(); it != s.children.rend(); ++it) todo.push_back(&*it);
  }
  return out;
}

}  // namespace sc
