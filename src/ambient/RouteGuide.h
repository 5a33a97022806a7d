#pragma once
// The route guide: the way to the guidance pointer's goal along the navigation mesh, for a
// driver to follow. The pointer over the vehicle aims straight at the goal (usually through a
// building); this draws the driving route from the equipped vehicle to the same goal as a
// thick line on the map (renderer layer mapLayer, which only the map camera draws) and as
// chevrons on the road ahead (layer roadLayer, the chase camera's), fading out roadAhead
// metres on, and writes the distance to go into DistanceText.
//
// The goal is Target when it is set, else what the scene's active PointerHandler aims at (its
// Points, or its DestinationObject while the director's count is 1). The vehicle is the
// Vehicles entry at the stored "Equiped". The path is asked for every renewInterval scaled
// seconds, and at once when the goal changes; in between the line starts where the vehicle
// has got to along it. The distance runs along the route (plus the straight rest when the
// mesh only gets part of the way), straight when there is no route, "-- m" with no vehicle or
// goal. A stored value outside Vehicles and a goal the mesh has no way to are each logged once.
#include "ambient/RoutePath.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace sc {
class MeshRenderer;
class Text;
}  // namespace sc

namespace game {

class PointerHandler;

class RouteGuide : public sc::Component {
public:
  std::vector<sc::Ref<sc::GameObject>> Vehicles;  // one per vehicle, by "Equiped"
  sc::Ref<sc::GameObject> Target;                 // a fixed goal; empty: the pointer's
  sc::Ref<sc::Text> DistanceText;
  sc::Color color{0.18f, 0.61f, 1.0f, 1.0f};
  int mapLayer = 2;
  int roadLayer = 1;
  float renewInterval = 0.25f;  // scaled seconds between path queries
  float roadAhead = 70.0f;      // the chevrons end this far along the route
  float chevronSpacing = 6.0f;
  float mapWidth = 4.0f;  // the map line, metres across
  float mapLift = 1.0f;   // above the path: over the kerbs and road paint, under the cars
  float roadLift = 0.06f;

  static void describe(sc::TypeBuilder<RouteGuide>& t);
  void onUpdate() override;
  void onDisable() override;

  // The goal and the vehicle of this frame (nullptr when there is none).
  sc::GameObject* goal();
  sc::GameObject* vehicle();
  // The route the line is drawn along this frame, from the vehicle's place on it; empty when
  // there is none.
  std::vector<glm::vec3> shownRoute() const;
  // The path of the last query, from where the vehicle was then.
  const RoutePath& path() const { return path_; }
  float distance() const { return distance_; }  // metres to go; negative: unknown
  // "-- m" for a negative distance; whole metres below 100, then to the nearest 10.
  static std::string distanceText(float metres);

private:
  struct Chevron {
    sc::Ref<sc::GameObject> object;
    sc::Ref<sc::MeshRenderer> arms[2];
  };

  void renew(const sc::GameObject& from, sc::GameObject& to);
  void draw();
  void hide();
  void showDistance(float metres);
  sc::GameObject& root(sc::Ref<sc::GameObject>& slot, const char* name);
  sc::GameObject& mapPiece(std::size_t i, bool joint);
  Chevron& chevron(std::size_t i);

  RoutePath path_;
  bool partial_ = false;     // the path ends short of the goal
  float groundDrop_ = 0.0f;  // how far the road lies under the path
  float along_ = 0.0f;       // where the vehicle is along path_
  float sinceRenew_ = 1e9f;
  float distance_ = -1.0f;
  sc::Ref<sc::GameObject> lastGoal_;
  sc::Ref<PointerHandler> guide_;
  sc::Ref<sc::GameObject> mapRoot_, roadRoot_;
  std::vector<sc::Ref<sc::GameObject>> legs_, joints_;
  std::vector<Chevron> chevrons_;
  std::string shownText_;
  int warnedFor_ = -1;  // the stored value last logged as having no vehicle
  bool warnedVehicle_ = false;
  sc::Ref<sc::GameObject> noWayTo_;  // the goal last logged as having no way
};

}  // namespace game
