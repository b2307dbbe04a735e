#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_graph.h"

namespace engine {

// The parameters of one controller. Triggers and bools are both flags and
// may be set or cleared either way; integers are apart.
class AnimationParameters {
  public:
    struct Parameter {
        std::string name;
        ParameterKind kind;
        int value = 0;
    };

    // The index of `name`, declared with `kind` on first use. `clash` is set
    // when an earlier declaration gave it a flag kind and this one an integer,
    // or the reverse.
    int Declare(const std::string& name, ParameterKind kind, int initial, bool& clash);
    int Find(std::string_view name) const;
    Parameter& at(int index) { return mParameters[static_cast<std::size_t>(index)]; }
    const Parameter& at(int index) const { return mParameters[static_cast<std::size_t>(index)]; }
    bool Holds(const AnimationCondition& condition) const;
    void Clear() { mParameters.clear(); }

    static bool IsFlag(ParameterKind kind) { return kind != ParameterKind::Int; }

  private:
    std::vector<Parameter> mParameters;
};

}  // namespace engine
