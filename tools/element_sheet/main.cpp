// glint_element_sheet: every element kind on one picture, drawn by the game's renderer from
// the field camera's angle, in rows of ten (kind 1 top left), for looking at them side by side.
//   glint_element_sheet --out sheet.png [--cell PIXELS] [--kinds N] [--turn DEGREES]
// --cell 56 is about the size an element has on a 450x800 screen.

#include <cstdio>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/desktop_window.h"
#include "engine/platform/png_file.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_render_backend.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"

int main(int argc, char** argv) {
  std::string out = "element_sheet.png";
  int cell = 110;
  int kinds = 120;
  float turn = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--out") {
      out = argv[i + 1];
    } else if (flag == "--cell") {
      cell = std::stoi(argv[i + 1]);
    } else if (flag == "--kinds") {
      kinds = std::stoi(argv[i + 1]);
    } else if (flag == "--turn") {
      turn = std::stof(argv[i + 1]);
    } else {
      std::fprintf(stderr,
                   "usage: glint_element_sheet --out FILE [--cell PIXELS] [--kinds N] [--turn DEGREES]\n");
      return 2;
    }
  }
  constexpr int kColumns = 10;
  // One cell is 1.4 units: an element is about 1.04 across at the game's 1.3 scale.
  constexpr float kPitch = 1.4f;
  const int rows = (kinds + kColumns - 1) / kColumns;
  engine::HeadlessDriver driver;
  engine::WindowOptions options;
  options.width = kColumns * cell;
  options.height = rows * cell;
  options.audio = false;
  auto& window = driver.runtime().Get<engine::DesktopWindow>();
  if (!window.Open(options)) return 1;

  // The field camera's tilt; rows go back along z, which it sees shortened by sin 60.
  constexpr float kPitchDegrees = 60.0f;
  const float row_step = kPitch / std::sin(glm::radians(kPitchDegrees));
  engine::GameObject* eye = driver.scene().CreateObject("camera");
  eye->transform().SetEulerAngles({kPitchDegrees, 0, 0});
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(rows * kPitch / 2);
  camera->SetBackgroundColor(engine::Color::Hex(0x27344D));
  glm::vec3 centre(0, 0, 0);
  eye->transform().SetPosition(centre - eye->transform().forward() * 30.0f);
  engine::GameObject* sun = driver.scene().CreateObject("light");
  sun->transform().SetEulerAngles({65, 35, 0});
  sun->AddComponent<engine::Light>();

  auto& store = driver.runtime().Get<engine::AssetStore>();
  for (int k = 0; k < kinds; ++k) {
    engine::GameObject* element = store.Instantiate("element/" + std::to_string(k + 1));
    if (element == nullptr) continue;
    if (auto* body = element->GetComponent<engine::RigidBody>()) body->SetKinematic(true);
    const int column = k % kColumns, row = k / kColumns;
    float x = (static_cast<float>(column) - (kColumns - 1) / 2.0f) * kPitch;
    float z = ((rows - 1) / 2.0f - static_cast<float>(row)) * row_step;
    element->transform().SetPosition({x, 0, z});
    element->transform().SetEulerAngles({0, turn, 0});
    element->transform().SetLocalScale(glm::vec3(1.3f));
  }
  driver.runtime().Get<engine::Renderer>().Draw();
  std::string error;
  if (!engine::WritePng(window.backend()->ReadPixels(), out, error)) {
    std::fprintf(stderr, "glint_element_sheet: %s: %s\n", out.c_str(), error.c_str());
    return 1;
  }
  std::printf("wrote %s (%d kinds)\n", out.c_str(), kinds);
  return 0;
}
