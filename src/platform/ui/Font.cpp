/*
 * Turns a TrueType file into a signed distance field atlas plus glyph metrics, and turns text into
 * positioned, textured quads. A load parses the font, then takes the glyphs and atlas from a disk
 * cache keyed by the font's bytes and the baking constants, or bakes them and writes the cache.
 * Loads can be started early on worker threads and are collected later by a load with the same
 * path and size. Metrics are kept in pixels at the bake size, so measuring, wrapping and layout at
 * another size only scale by px / bake. Text calls need a finished load; without one they return
 * plain fallbacks.
 */
#include "platform/ui/Font.h"

#include "platform/services/Log.h"

#include <fontconfig/fontconfig.h>
#include <stb_truetype.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

namespace sc {
namespace {

constexpr int kPadding = 5;
constexpr unsigned char kOnEdge = 180;
// Field units per pixel: 180 / 5 = 36. The value falls from 180 on the outline to 0 five pixels
// outside it, just where the padding ends, and reaches 255 about two pixels inside.
constexpr float kDistScale = float(kOnEdge) / kPadding;
constexpr int kAtlasWidth = 1024;

// Stored byte for byte in the cache file, so a changed field needs a new kCacheFormat. The quad
// has y up but atlas rows run down, so v0 belongs to the top edge y1 and v1 to the bottom edge y0.
struct Glyph {
  float x0, y0, x1, y1;  // quad at bake size, y up from the baseline
  float u0, v0, u1, v1;
  float advance;
};

// Decodes one UTF-8 sequence; a broken one reads as U+FFFD and moves on by a byte.
char32_t nextCodepoint(std::string_view s, std::size_t& i) {
  const auto c = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits give the length; 0 marks a stray continuation byte or an impossible
  // lead. The caller must keep i below s.size().
  int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + std::size_t(len) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the lead byte's payload bits. For E2 82 AC, len is 3 and the mask 0x0F, leaving 2; the
  // two following bytes add six bits each, giving 0x82 and then 0x20AC, the euro sign.
  char32_t cp = len == 1 ? c : c & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    const auto cc = static_cast<unsigned char>(s[i + std::size_t(k)]);
    if ((cc >> 6) != 2) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += std::size_t(len);
  return cp;
}

// The characters baked into an atlas; others are drawn as a question mark. The list is hashed into
// the cache key, so extending it makes old cache files miss without touching kCacheFormat.
std::vector<char32_t> wantedCodepoints() {
  std::vector<char32_t> v;
  for (char32_t c = 32; c < 127; ++c) v.push_back(c);
  for (char32_t c = 160; c < 256; ++c) v.push_back(c);
  for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x20B9,
                     0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2713, 0xFFFD})
    v.push_back(c);
  return v;
}

// The cached atlas: magic, key, atlas height, glyph count, glyphs (code point and Glyph), atlas.
// Bump kCacheFormat with any change of the layout or of how glyphs are baked.
constexpr char kCacheMagic[8] = {'S', 'C', 'F', 'O', 'N', 'T', 'S', 'D'};
constexpr std::uint64_t kCacheFormat = 1;
constexpr std::uint32_t kMaxAtlasHeight = 8192;
constexpr std::uint32_t kMaxGlyphs = 4096;

std::filesystem::path& cacheDir() {
  static std::filesystem::path dir;
  return dir;
}

// Hashes what decides the atlas: format, baking constants, size, character list and the font's
// contents. The path is left out, so a font file replaced in place gets a new key and identical
// copies share one.
std::uint64_t cacheKey(const std::vector<unsigned char>& ttf, float bake) {
  std::uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  // Widened to int so that the constants, which differ in type, are hashed as one plain array.
  const int shape[] = {kPadding, kOnEdge, kAtlasWidth};
  mix(&kCacheFormat, sizeof kCacheFormat);
  mix(shape, sizeof shape);
  mix(&bake, sizeof bake);
  const std::vector<char32_t> cps = wantedCodepoints();
  mix(cps.data(), cps.size() * sizeof(char32_t));
  mix(ttf.data(), ttf.size());
  return h;
}

std::filesystem::path cacheFile(std::uint64_t key) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.sdf", static_cast<unsigned long long>(key));
  return cacheDir() / name;
}

// Guards against corrupt cache entries. Equal texture edges are allowed, because a blank glyph
// such as the space has all four coordinates at 0.
bool sane(const Glyph& g) {
  const float v[] = {g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1, g.advance};
  for (float f : v)
    if (!std::isfinite(f) || std::abs(f) > 1e5f) return false;
  return g.u0 >= 0 && g.u1 <= 1 && g.v0 >= 0 && g.v1 <= 1 && g.u0 <= g.u1 && g.v0 <= g.v1;
}

}  // namespace

struct Font::Impl {
  // info points into this buffer, so it must stay alive and unchanged for as long as the font is
  // used, kerning lookups included.
  std::vector<unsigned char> ttf;
  stbtt_fontinfo info{};
  float bake = 48.0f;
  float scale = 1.0f;                          // font units to bake pixels
  float ascent = 0, descent = 0, lineGap = 0;  // bake pixels
  std::map<char32_t, Glyph> glyphs;
  std::vector<std::uint8_t> atlas;
  int atlasHeight = 0;
  bool ok = false;

  // Falls back to the question mark, and gives nullptr if the font lacks that too, so callers must
  // check.
  const Glyph* glyph(char32_t c) const {
    auto it = glyphs.find(c);
    if (it != glyphs.end()) return &it->second;
    it = glyphs.find(U'?');
    return it == glyphs.end() ? nullptr : &it->second;
  }

  // Result is in bake pixels, like Glyph::advance, so callers scale both by the same factor.
  float kern(char32_t a, char32_t b) const {
    return float(stbtt_GetCodepointKernAdvance(&info, int(a), int(b))) * scale;
  }

  // Reads and bakes (or reads back from the cache) a font file; what it has to say goes to
  // lines, so a worker thread can do it.
  bool load(const std::string& path, float bakePixels, std::vector<std::string>& lines);
  // Needs info and scale set; load does that before calling it.
  void bakeAtlas();
  // Glyphs and atlas from the cache: missing is quietly false, damaged says so in `damage`.
  bool readCache(std::uint64_t key, std::string& damage);
  void writeCache(std::uint64_t key) const;
};

// Everything is read into locals first and handed to atlas and glyphs only once the whole file has
// passed, so a refusal leaves them empty for bakeAtlas.
bool Font::Impl::readCache(std::uint64_t key, std::string& damage) {
  std::ifstream in(cacheFile(key), std::ios::binary);
  if (!in) return false;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::size_t at = 0;
  // at never passes the end, so the subtraction cannot wrap; a short read copies nothing and
  // fails.
  const auto take = [&](void* out, std::size_t n) {
    if (bytes.size() - at < n) return false;
    std::memcpy(out, bytes.data() + at, n);
    at += n;
    return true;
  };
  char magic[8];
  std::uint64_t storedKey = 0;
  std::uint32_t height = 0, count = 0;
  // Set before the checks, so each early return below reports damage; only full success clears it.
  // A file that did not open has already returned with it empty.
  damage = "damaged";
  // Height must be a power of two, as bakeAtlas makes it: 512 & 511 is 0 and passes, 768 & 767 is
  // 512 and is refused. The limits bound the sizes before anything is read with them.
  if (!take(magic, sizeof magic) || std::memcmp(magic, kCacheMagic, sizeof magic) != 0 ||
      !take(&storedKey, sizeof storedKey) || storedKey != key || !take(&height, sizeof height) ||
      !take(&count, sizeof count) || height == 0 || height > kMaxAtlasHeight ||
      (height & (height - 1)) != 0 || count > kMaxGlyphs)
    return false;
  std::map<char32_t, Glyph> read;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t cp = 0;
    Glyph g{};
    if (!take(&cp, sizeof cp) || !take(&g, sizeof g) || !sane(g)) return false;
    read[char32_t(cp)] = g;
  }
  const std::size_t atlasBytes = std::size_t(kAtlasWidth) * height;
  // The rest must be exactly the atlas, 1024 * 512 = 524288 bytes for a height of 512; both a
  // cut-off file and one with extra bytes are refused.
  if (bytes.size() - at != atlasBytes) return false;
  atlas.assign(bytes.begin() + std::ptrdiff_t(at), bytes.end());
  atlasHeight = int(height);
  glyphs = std::move(read);
  damage.clear();
  return true;
}

// Best effort: a failure only means that the next load bakes again. Fields go out in memory layout
// and native byte order, and their order must match readCache.
void Font::Impl::writeCache(std::uint64_t key) const {
  std::error_code ec;
  std::filesystem::create_directories(cacheDir(), ec);
  const std::filesystem::path final = cacheFile(key);
  std::filesystem::path temp = final;
  // The process id keeps two running games from writing to the same temporary file.
  temp += ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    const auto height = std::uint32_t(atlasHeight);
    const auto count = std::uint32_t(glyphs.size());
    out.write(kCacheMagic, sizeof kCacheMagic);
    out.write(reinterpret_cast<const char*>(&key), sizeof key);
    out.write(reinterpret_cast<const char*>(&height), sizeof height);
    out.write(reinterpret_cast<const char*>(&count), sizeof count);
    for (const auto& [cp, g] : glyphs) {
      const auto c = std::uint32_t(cp);
      out.write(reinterpret_cast<const char*>(&c), sizeof c);
      out.write(reinterpret_cast<const char*>(&g), sizeof g);
    }
    out.write(reinterpret_cast<const char*>(atlas.data()), std::streamsize(atlas.size()));
    // Flushing here brings out late write errors such as a full disk, before the file can be
    // renamed to its final name.
    if (!out.flush()) {
      out.close();
      std::filesystem::remove(temp, ec);
      return;
    }
  }
  // Renamed into place: a second game starting meanwhile never reads half a file.
  std::filesystem::rename(temp, final, ec);
  if (ec) std::filesystem::remove(temp, ec);
}

// An empty directory, the initial state, turns the cache off. Call this before any load starts,
// loadAhead included, because worker threads read the path without a lock.
void Font::setCacheDirectory(std::filesystem::path dir) { cacheDir() = std::move(dir); }

// The special members are defined here, where Impl is complete, since deleting it through the
// unique_ptr needs the full type. A moved-from Font has no Impl and may only be assigned to or
// destroyed.
Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;

bool Font::loaded() const { return impl_->ok; }
const std::vector<std::uint8_t>& Font::atlas() const { return impl_->atlas; }
int Font::atlasWidth() const { return kAtlasWidth; }
int Font::atlasHeight() const { return impl_->atlasHeight; }
// The outline's value once a texture sample is scaled to 0..1: 180 / 255, about 0.71. Larger
// samples lie inside the glyph.
float Font::edgeValue() { return kOnEdge / 255.0f; }

std::string Font::systemFontPath(bool bold) {
  // Fontconfig knows where the desktop keeps its fonts; DejaVu Sans is what the UI was laid out
  // with, and fontconfig's nearest match stands in for it on a desktop without it.
  std::string found;
  if (FcInit()) {
    FcPattern* want = FcNameParse(
        reinterpret_cast<const FcChar8*>(bold ? "DejaVu Sans:bold" : "DejaVu Sans:regular"));
    if (want) {
      FcPatternAddBool(want, FC_SCALABLE, FcTrue);
      // Fontconfig expects both substitutions on the pattern before matching: first the user's
      // configuration, then defaults for what is still unset.
      FcConfigSubstitute(nullptr, want, FcMatchPattern);
      FcDefaultSubstitute(want);
      FcResult result = FcResultNoMatch;
      if (FcPattern* match = FcFontMatch(nullptr, want, &result)) {
        FcChar8* file = nullptr;
        FcBool scalable = FcFalse;
        // A match is only the nearest font, so scalability is checked again; stb_truetype needs
        // outlines. The file name belongs to match, so it is copied into found before match is
        // destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetBool(match, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable)
          found = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
      }
      FcPatternDestroy(want);
    }
  }
  std::error_code ec;
  if (!found.empty() && std::filesystem::is_regular_file(found, ec)) return found;
  // Without a fontconfig answer, Debian's own place for the package's files.
  const std::string p = std::string("/usr/share/fonts/truetype/dejavu/") +
                        (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  if (std::filesystem::is_regular_file(p, ec)) return p;
  return {};
}

// Starts from a fresh Impl, so a failed load also drops the font held before and leaves ok false.
// It touches no log, only lines.
bool Font::Impl::load(const std::string& path, float bakePixels, std::vector<std::string>& lines) {
  Impl& m = *this;
  m = Impl{};
  std::ifstream in(path, std::ios::binary);
  m.ttf.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (m.ttf.empty() ||
      !stbtt_InitFont(&m.info, m.ttf.data(), stbtt_GetFontOffsetForIndex(m.ttf.data(), 0))) {
    lines.push_back("ui: cannot read the font \"" + path + "\", text will not show");
    m.ttf.clear();
    return false;
  }
  m.bake = bakePixels;
  // Scales the em square, not ascent to descent: with 2048 units per em and a bake size of 48, one
  // unit is 48 / 2048 pixels.
  m.scale = stbtt_ScaleForMappingEmToPixels(&m.info, bakePixels);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&m.info, &asc, &desc, &gap);
  m.ascent = float(asc) * m.scale;
  // Negative for a font that reaches below the baseline, which is why lineHeight subtracts it.
  m.descent = float(desc) * m.scale;
  m.lineGap = float(gap) * m.scale;

  const bool cached = !cacheDir().empty();
  const std::uint64_t key = cached ? cacheKey(m.ttf, bakePixels) : 0;
  std::string damage;
  if (cached && m.readCache(key, damage)) {
    m.ok = true;
    return true;
  }
  if (!damage.empty())
    lines.push_back("ui: the cached atlas " + cacheFile(key).string() + " of \"" + path + "\" is " +
                    damage + "; baking it again");
  m.bakeAtlas();
  if (cached) m.writeCache(key);
  m.ok = true;
  return true;
}

namespace {
// A load started by loadAhead: the font and the lines it has to say, said by whoever takes it.
struct LoadAhead {
  Font font;
  std::vector<std::string> lines;
  bool ok = false;
};
using AheadKey = std::pair<std::string, float>;
std::mutex& aheadMutex() {
  static std::mutex m;
  return m;
}
// Guarded by aheadMutex. A load nobody collects stays here, and destroying its std::async future
// at exit waits for the worker to end.
std::map<AheadKey, std::future<LoadAhead>>& aheadLoads() {
  static std::map<AheadKey, std::future<LoadAhead>> loads;
  return loads;
}
}  // namespace

// The entry is found again by exact path and size, so load must be given the same two values. A
// pair already waiting is not started twice.
void Font::loadAhead(const std::vector<std::string>& paths, float bakePixels) {
  const std::lock_guard<std::mutex> lock(aheadMutex());
  for (const std::string& path : paths) {
    if (path.empty() || aheadLoads().count({path, bakePixels})) continue;
    aheadLoads().emplace(AheadKey{path, bakePixels},
                         std::async(std::launch::async, [path, bakePixels] {
                           LoadAhead a;
                           a.ok = a.font.impl_->load(path, bakePixels, a.lines);
                           return a;
                         }));
  }
}

// Collects a matching early load if there is one, waiting for it if needed, else loads on the
// calling thread. Either way the messages are logged here, by the caller.
bool Font::load(const std::string& path, float bakePixels) {
  std::future<LoadAhead> ahead;
  {
    const std::lock_guard<std::mutex> lock(aheadMutex());
    if (auto it = aheadLoads().find({path, bakePixels}); it != aheadLoads().end()) {
      ahead = std::move(it->second);
      // Taken out under the lock, so a result is handed over once and a later load of the same
      // font does its own work. The wait comes after the lock is released, so it holds up no other
      // caller.
      aheadLoads().erase(it);
    }
  }
  std::vector<std::string> lines;
  bool ok = false;
  if (ahead.valid()) {
    LoadAhead a = ahead.get();
    impl_ = std::move(a.font.impl_);
    lines = std::move(a.lines);
    ok = a.ok;
  } else {
    ok = impl_->load(path, bakePixels, lines);
  }
  for (const std::string& line : lines) log(line);
  return ok;
}

void Font::Impl::bakeAtlas() {
  Impl& m = *this;
  struct Bitmap {
    char32_t cp;
    unsigned char* data;
    int w, h, xoff, yoff, x, y;
  };
  // Each glyph's distance field is work of its own, shared by a few threads; the packing below
  // takes them in order, so the atlas comes out the same bytes.
  const std::vector<char32_t> wanted = wantedCodepoints();
  std::vector<Bitmap> fields(wanted.size());
  // Not vector<bool>: that packs flags into shared words, and threads setting neighbouring flags
  // would race. Separate char elements may be written at the same time.
  std::vector<char> found(wanted.size(), 0);
  // hardware_concurrency may return 0, which the clamp raises to 1.
  const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
  // Each thread takes every threads-th index from its own start: with four, thread 1 does 1, 5, 9
  // and so on. No index is shared, so the results need no lock.
  const auto bakeEvery = [&](std::size_t first) {
    for (std::size_t i = first; i < wanted.size(); i += threads) {
      const char32_t cp = wanted[i];
      // Glyph index 0 means the font lacks the character; it is left out so that glyph() falls
      // back. The space is kept regardless, for its advance.
      if (cp != U' ' && stbtt_FindGlyphIndex(&m.info, int(cp)) == 0) continue;
      Bitmap& b = fields[i];
      b = Bitmap{cp, nullptr, 0, 0, 0, 0, 0, 0};
      b.data = stbtt_GetCodepointSDF(&m.info, m.scale, int(cp), kPadding, kOnEdge, kDistScale, &b.w,
                                     &b.h, &b.xoff, &b.yoff);
      found[i] = 1;
    }
  };
  std::vector<std::future<void>> helpers;
  for (std::size_t t = 1; t < threads; ++t)
    helpers.push_back(std::async(std::launch::async, bakeEvery, t));
  bakeEvery(0);
  // All fields must be finished before the packing reads them.
  for (auto& h : helpers) h.wait();

  // Shelf packing, row by row; the atlas grows downwards as rows fill.
  std::vector<Bitmap> bitmaps;
  int penX = 0, penY = 0, rowH = 0;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (!found[i]) continue;
    const char32_t cp = wanted[i];
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&m.info, int(cp), &adv, &lsb);
    Bitmap b = fields[i];
    if (b.data) {
      // A glyph that would cross the right edge starts a new row: at penX 1000 with width 30, 1031
      // is over 1024. The spare pixel between glyphs and rows keeps filtered samples from picking
      // up a neighbour.
      if (penX + b.w + 1 > kAtlasWidth) {
        penX = 0;
        penY += rowH + 1;
        rowH = 0;
      }
      b.x = penX;
      b.y = penY;
      penX += b.w + 1;
      rowH = std::max(rowH, b.h);
    }
    // stb's yoff is the top edge with y down, so the signs flip: yoff -36 and height 40 give y0 =
    // -4 and y1 = 36. Texture coordinates wait until the atlas height is known.
    m.glyphs[cp] = Glyph{float(b.xoff),
                         float(-(b.yoff + b.h)),
                         float(b.xoff + b.w),
                         float(-b.yoff),
                         0,
                         0,
                         0,
                         0,
                         float(adv) * m.scale};
    bitmaps.push_back(b);
  }
  // Rounds up to a power of two, as readCache demands: rows ending at 300 need 301 and get 512.
  m.atlasHeight = 1;
  while (m.atlasHeight < penY + rowH + 1) m.atlasHeight *= 2;
  m.atlas.assign(std::size_t(kAtlasWidth) * std::size_t(m.atlasHeight), 0);
  for (const Bitmap& b : bitmaps) {
    // Blank glyphs have no bitmap; their zero texture coordinates later tell layout to draw
    // nothing.
    if (!b.data) continue;
    for (int row = 0; row < b.h; ++row)
      std::copy_n(b.data + row * b.w, b.w,
                  m.atlas.begin() + std::ptrdiff_t((b.y + row) * kAtlasWidth + b.x));
    Glyph& g = m.glyphs[b.cp];
    g.u0 = float(b.x) / kAtlasWidth;
    g.u1 = float(b.x + b.w) / kAtlasWidth;
    g.v0 = float(b.y) / float(m.atlasHeight);
    g.v1 = float(b.y + b.h) / float(m.atlasHeight);
    stbtt_FreeSDF(b.data, nullptr);
  }
}

// With ascent 45, descent -11 and no gap at bake size 48, 24 px text gets 56 * 24 / 48 = 28. An
// unloaded font answers px itself, so callers still get a usable height.
float Font::lineHeight(float px) const {
  const Impl& m = *impl_;
  if (!m.ok) return px;
  return (m.ascent - m.descent + m.lineGap) * px / m.bake;
}

// Width of a single line; line breaks are not interpreted, so split the text with wrap first.
// Kerning and fallback match layout's, which keeps aligned text in line with what is drawn.
float Font::measure(std::string_view line, float px) const {
  const Impl& m = *impl_;
  if (!m.ok) return 0.0f;
  float x = 0.0f;
  char32_t prev = 0;
  for (std::size_t i = 0; i < line.size();) {
    const char32_t cp = nextCodepoint(line, i);
    if (prev) x += m.kern(prev, cp);
    if (const Glyph* g = m.glyph(cp)) x += g->advance;
    prev = cp;
  }
  return x * px / m.bake;
}

// Greedy wrapping at spaces, within paragraphs split at line feeds. A word wider than maxWidth
// stays whole on its own line, and a maxWidth of 0 or less wraps nothing. Empty text gives one
// empty line, and so does a trailing line feed.
std::vector<std::string> Font::wrap(std::string_view text, float px, float maxWidth) const {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t nl = text.find('\n', start);
    const std::string_view para =
        text.substr(start, nl == std::string_view::npos ? text.npos : nl - start);
    std::string line;
    std::size_t i = 0;
    bool first = true;
    while (true) {
      // Take the next word with the spaces in front of it.
      std::size_t j = para.find(' ', first ? 0 : i + 1);
      first = false;
      if (j == std::string_view::npos) j = para.size();
      const std::string_view word = para.substr(i, j - i);
      const std::string candidate = line + std::string(word);
      // The test for an empty line lets an overlong first word through instead of pushing an empty
      // line before it.
      if (maxWidth > 0 && !line.empty() && measure(candidate, px) > maxWidth) {
        lines.push_back(line);
        // The spaces at a break are dropped, so the new line starts with its word.
        const std::size_t skip = word.find_first_not_of(' ');
        line = skip == std::string_view::npos ? std::string() : std::string(word.substr(skip));
      } else {
        line = candidate;
      }
      if (j >= para.size()) break;
      i = j;
    }
    lines.push_back(line);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

// Wraps to the box width and centres the block vertically; text taller than the box spills equally
// over top and bottom. Align 0 is left, 2 right, anything else centred.
std::vector<Font::Quad> Font::layout(std::string_view text, float px, const Rect& box,
                                     int align) const {
  std::vector<Quad> quads;
  const Impl& m = *impl_;
  if (!m.ok || px <= 0.0f) return quads;
  const float k = px / m.bake;
  const std::vector<std::string> lines = wrap(text, px, box.w);
  const float lh = lineHeight(px);
  const float blockH = lh * float(lines.size());
  // Baseline of the first line: the block is centred, ascent above the baseline.
  float baseline = box.y + box.h * 0.5f + blockH * 0.5f - (m.ascent + m.lineGap * 0.5f) * k;
  for (const std::string& line : lines) {
    const float w = measure(line, px);
    float x = align == 0 ? box.x : align == 2 ? box.x + box.w - w : box.x + (box.w - w) * 0.5f;
    char32_t prev = 0;
    for (std::size_t i = 0; i < line.size();) {
      const char32_t cp = nextCodepoint(line, i);
      if (prev) x += m.kern(prev, cp) * k;
      prev = cp;
      const Glyph* g = m.glyph(cp);
      if (!g) continue;
      // Blank glyphs make no quad but still move x by their advance.
      if (g->u1 > g->u0)
        quads.push_back(
            {{x + g->x0 * k, baseline + g->y0 * k, (g->x1 - g->x0) * k, (g->y1 - g->y0) * k},
             {g->u0, g->v0, g->u1, g->v1}});
      x += g->advance * k;
    }
    baseline -= lh;
  }
  return quads;
}

}  // namespace sc
