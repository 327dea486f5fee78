// systems/: the tournament systems — drawing, playing and ranking each system's plan, and the
// start of a discipline.
//
// The tournament systems: the plan each system draws, plays and ranks a discipline with.
#pragma once

#include <memory>

namespace zelta {

class Diszi;
class Plan;
class TurnierApp;

// The plan a discipline of its system (and elimination mode) starts and loads with; none for
// a system this program does not play.
std::unique_ptr<Plan> MakePlan(Diszi& discipline, TurnierApp& app);

std::unique_ptr<Plan> MakePlanGruppe(Diszi& d, TurnierApp& app);   // round-robin groups
std::unique_ptr<Plan> MakePlanPool(Diszi& d, TurnierApp& app);     // poule and Mele
std::unique_ptr<Plan> MakePlanSchweiz(Diszi& d, TurnierApp& app);  // Swiss ladder
std::unique_ptr<Plan> MakePlanRunde(Diszi& d, TurnierApp& app);    // round system

}  // namespace zelta
