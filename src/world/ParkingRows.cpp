/*
 * Turns a level number into ordered steps on a Parking instance and carries such steps out. The
 * steps are compile-time constants built from pointers to Parking's members, so the tables hold no
 * scene object and serve whichever instance is handed to run. The getters go through rows(), which
 * answers null for a level without a boarding row, and they pass that on as an empty span or a
 * null pointer. Run steps call back into Parking, so a row mixes plain switching with Parking's
 * own operations in one fixed order.
 */
#include "world/ParkingRows.h"

#include "core/GameCounts.h"
#include "platform/scene/GameObject.h"
#include "world/Parking.h"

#include <array>

namespace game {
namespace {

using Object = ParkingObject;
using K = ParkingStep::Kind;

// Each builder fills the one pointer its kind needs and leaves the other null; ParkingRows::run
// looks at the kind before it reads either.
constexpr ParkingStep on(Object o) { return {K::On, o, nullptr}; }
constexpr ParkingStep off(Object o) { return {K::Off, o, nullptr}; }
constexpr ParkingStep run(void (Parking::*op)()) { return {K::Run, nullptr, op}; }

// Array order is the order of effect. Level 1 runs functionpertform third, before the truck bay
// park12 comes up, while levels 5, 6, 7, 9 and 10 run it last. The closing step keeps the third
// bay park13 off until kPark1 switches it on.
constexpr ParkingStep kBoard1[] = {
    off(&Parking::park11),   off(&Parking::dummytruck), run(&Parking::functionpertform),
    off(&Parking::dummydor), on(&Parking::park12),      on(&Parking::maindor),
    off(&Parking::park13)};
constexpr ParkingStep kBoard2[] = {off(&Parking::park21), off(&Parking::dummytruck21),
                                   run(&Parking::functionpertform), on(&Parking::park22),
                                   off(&Parking::park23)};
constexpr ParkingStep kBoard4[] = {off(&Parking::park41), run(&Parking::functionpertform),
                                   on(&Parking::park42), off(&Parking::dummytruck41),
                                   off(&Parking::park43)};
constexpr ParkingStep kBoard5[] = {off(&Parking::park51), on(&Parking::park52),
                                   off(&Parking::dummytruck51), off(&Parking::park53),
                                   run(&Parking::functionpertform)};
// Levels 6, 7 and 9 swap the doors before the truck bay comes up.
constexpr ParkingStep kBoard6[] = {off(&Parking::park61),          off(&Parking::dummydor),
                                   on(&Parking::maindor),          on(&Parking::park62),
                                   off(&Parking::dummytruck61),    off(&Parking::park63),
                                   run(&Parking::functionpertform)};
constexpr ParkingStep kBoard7[] = {off(&Parking::park71),          off(&Parking::dummydor),
                                   on(&Parking::maindor),          on(&Parking::park72),
                                   off(&Parking::dummytruck71),    off(&Parking::park73),
                                   run(&Parking::functionpertform)};
constexpr ParkingStep kBoard9[] = {off(&Parking::park91),          off(&Parking::dummydor),
                                   on(&Parking::maindor),          on(&Parking::park92),
                                   off(&Parking::dummytruck91),    off(&Parking::park93),
                                   run(&Parking::functionpertform)};
constexpr ParkingStep kBoard10[] = {off(&Parking::park10), on(&Parking::park101),
                                    off(&Parking::dummytruck10), off(&Parking::park102),
                                    run(&Parking::functionpertform)};

// The truck-bay rows share one pattern: this bay off, third bay on, parked model on, then
// secondparking, so the parked model already stands there when the drivable truck goes. kPark6
// adds a step after secondparking, because Bottel comes up as the robot leaves the truck and an
// earlier Off would not last.
constexpr ParkingStep kPark1[] = {off(&Parking::park12), on(&Parking::park13),
                                  on(&Parking::Dummytruck2), run(&Parking::secondparking)};
constexpr ParkingStep kPark2[] = {off(&Parking::park22), on(&Parking::park23),
                                  on(&Parking::dummytruck22), run(&Parking::secondparking)};
constexpr ParkingStep kPark4[] = {off(&Parking::park42), on(&Parking::park43),
                                  on(&Parking::dummytruck42), run(&Parking::secondparking)};
constexpr ParkingStep kPark5[] = {off(&Parking::park52), on(&Parking::park53),
                                  on(&Parking::dummytruck52), run(&Parking::secondparking)};
// Level 6 has no fire, so the bottle the robot carries out goes at once.
constexpr ParkingStep kPark6[] = {off(&Parking::park62), on(&Parking::park63),
                                  on(&Parking::dummytruck62), run(&Parking::secondparking),
                                  off(&Parking::Bottel)};
constexpr ParkingStep kPark7[] = {off(&Parking::park72), on(&Parking::park73),
                                  on(&Parking::dummytruck72), run(&Parking::secondparking)};
constexpr ParkingStep kPark9[] = {off(&Parking::park92), on(&Parking::park93),
                                  on(&Parking::dummytruck92), run(&Parking::secondparking)};
constexpr ParkingStep kPark10[] = {off(&Parking::park101), on(&Parking::park102),
                                   on(&Parking::dummytruck101), run(&Parking::secondparking)};

// The spans only view the constant arrays above, so copying a row copies no steps and the views
// stay valid for the whole run. A row may have a null thirdBay and still belong to a robot level,
// as level 6 does.
struct LevelRows {
  std::span<const ParkingStep> boarding;
  std::span<const ParkingStep> truckBay;
  Object thirdBay;
};

// Index = level - 1; the ambulance levels 3 and 8 have no rows.
constexpr std::array<LevelRows, kRobotLevelCount> kLevels = {{
    {kBoard1, kPark1, &Parking::park13},
    {kBoard2, kPark2, &Parking::park23},
    {{}, {}, nullptr},
    {kBoard4, kPark4, &Parking::park43},
    {kBoard5, kPark5, &Parking::park53},
    {kBoard6, kPark6, nullptr},
    {kBoard7, kPark7, &Parking::park73},
    {{}, {}, nullptr},
    {kBoard9, kPark9, &Parking::park93},
    {kBoard10, kPark10, &Parking::park102},
}};

// Level 10 reads index 9, and level 0 is refused before it could become index -1. Level 3 lies
// inside the table, but its empty boarding span makes the answer null. A level therefore needs a
// boarding row to count as a robot level, whatever its other two entries hold.
const LevelRows* rows(int level) {
  if (level < 1 || level > static_cast<int>(kLevels.size())) return nullptr;
  const LevelRows& r = kLevels[level - 1];
  return r.boarding.empty() ? nullptr : &r;
}

}  // namespace

bool ParkingRows::robotLevel(int level) { return rows(level) != nullptr; }

std::span<const ParkingStep> ParkingRows::boarding(int level) {
  const LevelRows* r = rows(level);
  return r ? r->boarding : std::span<const ParkingStep>{};
}

std::span<const ParkingStep> ParkingRows::truckBay(int level) {
  const LevelRows* r = rows(level);
  return r ? r->truckBay : std::span<const ParkingStep>{};
}

// Test the result before applying it to a Parking: null comes back for level 6 too, where
// robotLevel is true.
ParkingObject ParkingRows::thirdBay(int level) {
  const LevelRows* r = rows(level);
  return r ? r->thirdBay : nullptr;
}

// An operation finishes before the next step starts, and an empty span does nothing. Every Run
// step must carry an operation, since op is called without a null test; a default-constructed
// ParkingStep is a Run step with none, so it must not end up in a row.
void ParkingRows::run(Parking& parking, std::span<const ParkingStep> steps) {
  for (const ParkingStep& s : steps) {
    if (s.kind == K::Run) {
      (parking.*s.op)();
    } else if (sc::GameObject* o = (parking.*s.object).get()) {
      // Run steps were handled above, so anything that is not On here is Off.
      o->setActive(s.kind == K::On);
    }
  }
}

}  // namespace game
