#pragma once

namespace qoro {

// Base of the game's own data types that travel as notification arguments or event data
// (AlertData, callback handles). A Value keeps them by shared pointer, so a receiver can
// ask for the type it expects, or for one of its bases.
class Payload {
 public:
  virtual ~Payload() = default;
};

}  // namespace qoro
