/*
 * Stores the parameters as named integers and tests transition conditions against them. Declare
 * hands out an index, which conditions carry so that Holds needs no search by name; indices stay
 * valid until Clear, since new parameters go at the end.
 */
#include "engine/animation/animation_parameters.h"

namespace engine {

int AnimationParameters::Declare(const std::string& name, ParameterKind kind, int initial,
                                 bool& clash) {
    clash = false;
    if (int found = Find(name); found >= 0) {
        // The first declaration keeps its kind and value even on a clash. A trigger declared again
        // as a bool is no clash; declared again as an integer, it is.
        clash = IsFlag(at(found).kind) != IsFlag(kind);
        return found;
    }
    mParameters.push_back({name, kind, initial});
    return static_cast<int>(mParameters.size()) - 1;
}

int AnimationParameters::Find(std::string_view name) const {
    for (std::size_t i = 0; i < mParameters.size(); ++i)
        if (mParameters[i].name == name) return static_cast<int>(i);
    return -1;
}

bool AnimationParameters::Holds(const AnimationCondition& condition) const {
    // An unresolved condition blocks its transition, and at does not check its index, so this test
    // must come first.
    if (condition.parameterIndex < 0) return false;
    int value = at(condition.parameterIndex).value;
    switch (condition.kind) {
        case AnimationCondition::Kind::Trigger:
            return value != 0;
        case AnimationCondition::Kind::Bool:
            return (value != 0) == condition.flag;
        case AnimationCondition::Kind::Int:
            switch (condition.test) {
                case IntTest::Equals:
                    return value == condition.value;
                case IntTest::NotEquals:
                    return value != condition.value;
                case IntTest::Greater:
                    return value > condition.value;
                case IntTest::Less:
                    return value < condition.value;
            }
            return false;
        case AnimationCondition::Kind::AtEnd:
            return true;
    }
    return false;
}

}  // namespace engine
