#pragma once

class Game;

namespace engine {
class ComponentRegistry;
class Runtime;
}  // namespace engine

namespace modules {

// The one place the game is put together, used by the program, the gallery, the tests and the
// benchmarks alike. In `runtime`: registers every component type a template may name, makes
// the scene (the UI canvas root "RootUI", "Root2D", "Root3D", the main camera) and its "Game"
// object, whose creation sends "START" to the start-up command: layers, saved data, loading
// screen, tables, language, then the sound module and the home screen. The run's statics
// (saved-data objects, tables, texts, design size, the start command) are cleared when the
// runtime ends. Returns the facade.
Game* StartGame(engine::Runtime& runtime);

// Every component type of the game (framework, config, toolkit, modules), into `registry`.
void RegisterGameComponents(engine::ComponentRegistry& registry);

// Forgets everything one run of the game kept in statics.
void ClearRunStatics();

}  // namespace modules
