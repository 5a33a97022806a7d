// The navigation mesh cache hands back exactly what a build makes, misses when anything that
// goes into the build changes, and builds over files that are damaged or not its own.
#include "platform/nav/NavMeshCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A 30 m square floor with a 4 m box standing on it.
sc::NavInput floorWithBox(float boxX = 0.0f) {
  sc::NavInput in;
  in.vertices = {{-15, 0, -15}, {15, 0, -15}, {15, 0, 15}, {-15, 0, 15}};
  // Both floor triangles are wound so that their normals point up, towards +y.
  in.triangles = {0, 2, 1, 0, 3, 2};
  in.walkable = {true, true};
  // The floor's four vertices come first, so b is 4 and the box's corners, numbered from 0 in the
  // faces table, are shifted by it.
  const int b = static_cast<int>(in.vertices.size());
  for (float y : {0.0f, 3.0f})
    for (glm::vec2 c : {glm::vec2{-2, -2}, {2, -2}, {2, 2}, {-2, 2}})
      in.vertices.push_back({c.x + boxX, y, c.y});
  // Corners 0 to 3 are the bottom ring and 4 to 7 the top one. The table lists the top and the
  // four sides; the bottom lies on the floor and is left out.
  const int faces[][4] = {{4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  for (const auto& f : faces) {
    // A face is split along the diagonal from its first to its third corner. That makes two
    // triangles, so walkable gets two entries to stay in step with triangles.
    in.triangles.insert(in.triangles.end(),
                        {b + f[0], b + f[1], b + f[2], b + f[0], b + f[2], b + f[3]});
    in.walkable.insert(in.walkable.end(), {false, false});
  }
  return in;
}

std::vector<unsigned char> tileBytes(const dtNavMesh& mesh) {
  return sc::NavMeshCache::tileData(mesh);
}

std::vector<fs::path> files(const fs::path& dir) {
  std::vector<fs::path> out;
  // With an error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path());
  return out;
}

class NavMeshCacheTest : public ::testing::Test {
protected:
  NavMeshCacheTest() {
    // mkdtemp writes the folder's final name over the X characters, so this has to be a writable
    // array and not a pointer to a literal.
    char tmpl[] = "/tmp/sirencity-navcache-XXXXXX";
    dir_ = mkdtemp(tmpl);
    sc::NavMeshCache::setDirectory(dir_);
  }
  ~NavMeshCacheTest() override {
    // The cache directory is static, so it is unset before the folder goes, and later tests do not
    // write to a path that no longer exists.
    sc::NavMeshCache::setDirectory({});
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_F(NavMeshCacheTest, a_cached_mesh_is_the_build_byte_for_byte) {
  const sc::NavInput in = floorWithBox();
  std::string buildNote, firstNote, secondNote;
  // This mesh is built without the cache and is the reference for both others.
  sc::NavMeshPtr built = sc::buildNavMesh(in, {}, buildNote);
  ASSERT_TRUE(built);
  // The folder is empty, so this call builds the mesh and stores it. The single file found
  // afterwards is what the next call can read.
  sc::NavMeshPtr first = sc::NavMeshCache::buildOrLoad(in, {}, firstNote);
  ASSERT_EQ(files(dir_).size(), 1u);
  sc::NavMeshPtr second = sc::NavMeshCache::buildOrLoad(in, {}, secondNote);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(tileBytes(*first), tileBytes(*built));
  EXPECT_EQ(tileBytes(*second), tileBytes(*built));
  // The build's note is stored with the mesh, so a load reports the same text as a build.
  EXPECT_EQ(secondNote, buildNote);
}

TEST_F(NavMeshCacheTest, anything_that_goes_into_the_build_changes_the_key) {
  const sc::NavInput base = floorWithBox();
  const std::uint64_t key = sc::NavMeshCache::keyOf(base, {});
  struct Case {
    const char* what;
    // A change gets both the geometry and the settings, since the key covers both.
    std::function<void(sc::NavInput&, sc::NavSettings&)> change;
  };
  const Case cases[] = {
      {"a vertex moved", [](sc::NavInput& in, sc::NavSettings&) { in.vertices[5].x += 0.01f; }},
      {"a triangle rewound",
       [](sc::NavInput& in, sc::NavSettings&) { std::swap(in.triangles[1], in.triangles[2]); }},
      {"a triangle no longer walkable",
       [](sc::NavInput& in, sc::NavSettings&) { in.walkable[0] = false; }},
      {"a wider agent", [](sc::NavInput&, sc::NavSettings& s) { s.agentRadius += 0.1f; }},
      {"finer cells", [](sc::NavInput&, sc::NavSettings& s) { s.cellSize = 0.25f; }},
      {"a lower climb", [](sc::NavInput&, sc::NavSettings& s) { s.maxClimb = 0.3f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Input and settings start fresh for each case, so a different key can be put down to one
    // change alone.
    sc::NavInput in = base;
    sc::NavSettings s;
    c.change(in, s);
    EXPECT_NE(sc::NavMeshCache::keyOf(in, s), key);
  }
  // The same input gives the same key.
  EXPECT_EQ(sc::NavMeshCache::keyOf(floorWithBox(), {}), key);
}

TEST_F(NavMeshCacheTest, damaged_or_foreign_files_are_built_over) {
  const sc::NavInput in = floorWithBox(3.0f);
  std::string note;
  // The reference comes from a direct build, so a damaged file cannot have had a part in it.
  const std::vector<unsigned char> good = tileBytes(*sc::buildNavMesh(in, {}, note));
  ASSERT_TRUE(sc::NavMeshCache::buildOrLoad(in, {}, note));
  const std::vector<fs::path> stored = files(dir_);
  ASSERT_EQ(stored.size(), 1u);
  std::string whole;
  {
    // The inner block closes the file before the loop below opens the same path for writing.
    std::ifstream f(stored[0], std::ios::binary);
    whole.assign(std::istreambuf_iterator<char>(f), {});
  }
  struct Damage {
    const char* what;
    std::function<std::string(std::string)> apply;
  };
  // The file starts with 8 bytes of magic, 8 of key and 4 for the length of the note, then comes
  // the note, 4 bytes of tile size and the tile. The cases damage these parts one at a time, along
  // with the file's length.
  const Damage damages[] = {
      {"empty", [](std::string) { return std::string(); }},
      {"cut short", [](std::string s) { return s.substr(0, s.size() / 2); }},
      {"another magic",
       [](std::string s) {
         s[0] = 'X';
         return s;
       }},
      {"another key",
       [](std::string s) {
         // Byte 8 is the first one of the key, so flipping a bit there leaves a well-formed file
         // that belongs to another input.
         s[8] ^= 1;
         return s;
       }},
      {"trailing bytes", [](std::string s) { return s + "extra"; }},
      {"a tile Detour refuses",
       [](std::string s) {
         // The tile's own header starts after the magic, the key, the note and the size.
         std::uint32_t noteSize = 0;
         // Copying the bytes avoids reading a 32-bit number through a char pointer that may not be
         // aligned for it.
         std::memcpy(&noteSize, s.data() + 16, sizeof noteSize);
         // With a note of 10 bytes, for example, the tile starts at 8 + 8 + 4 + 10 + 4 = 34.
         const std::size_t tile = 8 + 8 + 4 + noteSize + 4;
         // The exclusive or with a value that is not zero is certain to change the byte, whatever
         // it was.
         s[tile] ^= 0x55;
         return s;
       }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    {
      std::ofstream f(stored[0], std::ios::binary | std::ios::trunc);
      // Damage is applied to the copy of the whole file read at the start, so the cases do not
      // pile up on each other.
      const std::string bad = d.apply(whole);
      f.write(bad.data(), static_cast<std::streamsize>(bad.size()));
    }
    std::string again;
    sc::NavMeshPtr mesh = sc::NavMeshCache::buildOrLoad(in, {}, again);
    ASSERT_TRUE(mesh);
    // Equal bytes show that the damaged content was not used, and that the mesh was built anew.
    EXPECT_EQ(tileBytes(*mesh), good);
    // Built over: the next load reads a whole file again.
    EXPECT_EQ(fs::file_size(stored[0]), whole.size());
  }
}

// A baked folder answers before the cache and is never written; a baked file that does not read
// back (or does not exist) leaves the build to run as without it.
TEST_F(NavMeshCacheTest, baked_meshes_are_read_first_and_a_bad_one_is_built_over) {
  const sc::NavInput in = floorWithBox(-3.0f);
  std::string note;
  const std::vector<unsigned char> good = tileBytes(*sc::buildNavMesh(in, {}, note));
  ASSERT_TRUE(sc::NavMeshCache::buildOrLoad(in, {}, note));
  // The file name comes from the key alone, so a cached file can be found, and moved to the baked
  // folder, without listing the directory.
  const fs::path file = dir_ / sc::NavMeshCache::fileName(sc::NavMeshCache::keyOf(in, {}));
  ASSERT_TRUE(fs::exists(file));
  // The cached file becomes the only baked one; the cache itself is switched off.
  const fs::path baked = dir_ / "baked";
  fs::create_directories(baked);
  fs::rename(file, baked / file.filename());
  // With the cache off, a hit can come from the baked folder and nowhere else, and a build has no
  // cache to write to.
  sc::NavMeshCache::setDirectory({});
  sc::NavMeshCache::setBakedDirectory(baked);
  struct Case {
    const char* what;
    bool damage;
    bool found;
  };
  // The order matters: cutting the file to 100 bytes changes it on disk for good, so the whole
  // file has to be tried first.
  for (const Case c : {Case{"whole", false, true}, Case{"cut short", true, false}}) {
    SCOPED_TRACE(c.what);
    if (c.damage) fs::resize_file(baked / file.filename(), 100);
    // find reads what is stored and gives null on a miss, while buildOrLoad below falls back to a
    // build and has to return the right mesh in both cases.
    const sc::NavMeshPtr hit = sc::NavMeshCache::find(sc::NavMeshCache::keyOf(in, {}), note);
    EXPECT_EQ(hit != nullptr, c.found);
    if (hit) EXPECT_EQ(tileBytes(*hit), good);
    const sc::NavMeshPtr mesh = sc::NavMeshCache::buildOrLoad(in, {}, note);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(tileBytes(*mesh), good);
  }
  // Another input misses the baked file and builds.
  EXPECT_FALSE(sc::NavMeshCache::find(sc::NavMeshCache::keyOf(floorWithBox(), {}), note));
  // The cut file led to a build, yet the baked folder still holds one file, so the build added
  // nothing to it.
  EXPECT_EQ(files(baked).size(), 1u);
  // The fixture's destructor unsets the cache directory but not this one, so the test has to do it
  // itself.
  sc::NavMeshCache::setBakedDirectory({});
}

}  // namespace
