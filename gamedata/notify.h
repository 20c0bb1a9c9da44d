#pragma once

#include <utility>

#include "framework/game.h"
#include "framework/notf.h"

namespace gamedata {

// Sends a notification through the facade. Saved data loads before any screen listens, and
// may be used without a facade at all (tools, tests of the data alone): then nothing is sent.
template <class... T>
void Notify(const char* name, T&&... args) {
  if (Game* game = Game::Ins()) game->Send(name, std::forward<T>(args)...);
}

}  // namespace gamedata
