// The draw list's work on the main thread each frame, without GL: gather() over a city-shaped
// scene of about 3,000 mesh renderers (blocks > buildings > parts, one part in fifty moving every
// frame, a car of a dozen parts driving through), then select() for a chase camera and a
// top-down map, as the gameplay scene draws. Compare builds with
// `sirencity_bench_drawlist --benchmark_repetitions=5`.
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace {

// A fixed scene built once per benchmark run: 8 x 8 blocks of 12 buildings of 4 parts give 3,072
// renderers, and the car adds 12.
struct City {
  sc::World world;
  std::vector<sc::Transform*> movers;
  sc::Transform* car = nullptr;

  City() {
    sc::GameObject& city = world.createObject("City");
    const char* shapes[] = {"box", "box", "box", "cylinder", "wedge"};
    const char* textures[] = {"", "windows", "", "stripes"};
    int made = 0;
    for (int bx = 0; bx < 8; ++bx) {
      for (int bz = 0; bz < 8; ++bz) {
        sc::GameObject& block = world.createObject("Block", &city);
        block.transform().setLocalPosition({bx * 40.0f, 0, bz * 40.0f});
        for (int h = 0; h < 12; ++h) {
          sc::GameObject& building = world.createObject("Building", &block);
          // Lays the 12 buildings out 4 along x and 3 along z: h = 6 stands at x 18, z 12 within
          // its block.
          building.transform().setLocalPosition({float(h % 4) * 9.0f, 0, float(h / 4) * 12.0f});
          for (int p = 0; p < 4; ++p) {
            sc::GameObject& part = world.createObject("Part", &building);
            part.transform().setLocalPosition({0, 2.0f + 4.0f * float(p), 0});
            part.transform().setLocalScale(p == 0 ? glm::vec3(8, 4, 10) : glm::vec3(2, 1, 2));
            auto& m = part.addComponent<sc::MeshRenderer>();
            // made still counts the parts before this one, and as 5 and 4 share no factor, all 20
            // pairings of the two lists come up.
            m.mesh = shapes[made % 5];
            m.texture = textures[made % 4];
            // Every 50th part moves, 61 in all. The first is index 49, where p is 1; these indices
            // are all odd, so a building's large base part never turns.
            if (++made % 50 == 0) movers.push_back(&part.transform());
          }
        }
      }
    }
    sc::GameObject& body = world.createObject("Car");
    car = &body.transform();
    for (int i = 0; i < 12; ++i) {
      sc::GameObject& part = world.createObject("CarPart", &body);
      part.transform().setLocalPosition({float(i % 3) - 1.0f, 0.5f, float(i / 3) - 1.5f});
      part.addComponent<sc::MeshRenderer>().mesh = i < 4 ? "cylinder" : "box";
    }
    // The benchmark loop never steps the world, so this is its only step before the first
    // gather().
    world.step(0.02);
  }

  // Depends on the frame number alone, so frame n poses the scene alike in every run.
  void move(int frame) {
    for (sc::Transform* t : movers) t->setLocalEulerAngles({0, float(frame % 360), 0});
    // Drives along x between the building rows at z 12 and 24, from 5 up to 274.7 at frame 899,
    // then jumps back to 5.
    car->setLocalPosition({5.0f + 0.3f * float(frame % 900), 0, 18.0f});
  }
};

void BM_DrawListFrame(benchmark::State& state) {
  City city;
  sc::DrawList list;
  // Kept outside the loop, so the list and both views carry over from frame to frame.
  sc::DrawList::View chase, map;
  int frame = 0;
  for (auto _ : state) {
    // Inside the timed loop, so the transform writes count towards the frame's time too.
    city.move(++frame);
    list.gather(city.world);
    const glm::vec3 at = city.car->position();
    const glm::vec3 eye = at + glm::vec3(-8, 4, 0);
    list.select(glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 300.0f) *
                    glm::lookAtLH(eye, at, {0, 1, 0}),
                720.0f, eye, chase);
    // Looking straight down, the view needs z as its up vector, since y would be parallel to the
    // line of sight.
    const glm::vec3 above = at + glm::vec3(0, 100, 0);
    list.select(glm::orthoLH_NO(-60.0f, 60.0f, -60.0f, 60.0f, 1.0f, 200.0f) *
                    glm::lookAtLH(above, at, {0, 0, 1}),
                200.0f, above, map);
    benchmark::DoNotOptimize(chase.order.data());
    benchmark::DoNotOptimize(map.order.data());
  }
  // Read after the loop, so the counts describe the last frame's car position.
  state.counters["items"] = double(list.items().size());
  state.counters["chase"] = double(chase.order.size());
  state.counters["map"] = double(map.order.size());
}
BENCHMARK(BM_DrawListFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
