#pragma once

namespace game {

// Which of Nubo's parts a tool works on. The part it touched first keeps the
// tool until that contact ends, or until the work there is done; a tool held
// over the line between two parts would otherwise hand itself back and forth
// every physics step and never get anything done.
class WorkedPart {
  public:
    // Whether a contact with `part`, begun or going on, should (re)start the
    // work there. `currentDone` tells that the work on the current part has
    // run to its end.
    bool Takes(int part, bool currentDone) const {
        if (part == mPart) return !mTouching;
        return !mTouching || currentDone;
    }
    void Take(int part) {
        mPart = part;
        mTouching = true;
    }
    // A contact has ended; true when it was the current part's, whose work
    // then stops (another part still touched takes over on its next step).
    bool Ends(int part) {
        if (part != mPart || !mTouching) return false;
        mTouching = false;
        return true;
    }
    void Reset() { mTouching = false; }

  private:
    int mPart = -1;
    bool mTouching = false;
};

}  // namespace game
