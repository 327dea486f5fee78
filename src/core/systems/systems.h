// The plans of the group, pool, Swiss ladder and round systems, made by the plan factory.
#pragma once

#include <memory>

namespace zelta {

class Diszi;
class Plan;
class TurnierApp;

std::unique_ptr<Plan> MakePlanGruppe(Diszi& d, TurnierApp& app);  // round-robin groups
std::unique_ptr<Plan> MakePlanPool(Diszi& d, TurnierApp& app);    // poule and Mele
std::unique_ptr<Plan> MakePlanSchweiz(Diszi& d, TurnierApp& app);  // Swiss ladder
std::unique_ptr<Plan> MakePlanRunde(Diszi& d, TurnierApp& app);   // round system

}  // namespace zelta
