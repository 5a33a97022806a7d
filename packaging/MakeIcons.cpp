// sirencity_icons OUTDIR SIZE...: writes OUTDIR/SIZExSIZE/apps/NAME.png for each size, the
// game's emblem in the hicolor layout the desktop looks in. Run by the build.
#include "platform/ui/SirenEmblem.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: sirencity_icons OUTDIR NAME SIZE...\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::string name = argv[2];
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 8 || size > 1024) {
      std::fprintf(stderr, "sirencity_icons: size \"%s\" is not 8 to 1024\n", argv[i]);
      return 2;
    }
    const std::string n = std::to_string(size);
    const auto dir = out / (n + "x" + n) / "apps";
    std::filesystem::create_directories(dir);
    const auto file = dir / (name + ".png");
    const auto px = sc::SirenEmblem::render(size);
    if (!stbi_write_png(file.c_str(), size, size, 4, px.data(), size * 4)) {
      std::fprintf(stderr, "sirencity_icons: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
