/*
 * Checks where saved data goes and what happens when that folder cannot be made. The path comes
 * from the run options first and then from two environment variables, so the tests change the
 * process environment through a guard that puts the old values back. One test looks at the chosen
 * path alone; the other creates a real folder inside a temporary one.
 */
#include "engine/platform/data_directory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "support/temp_folder.h"

namespace {

engine::RuntimeOptions WithDataDir(std::string data_dir) {
  engine::RuntimeOptions options;
  options.data_dir = std::move(data_dir);
  return options;
}

// Sets or clears an environment variable for the scope of a test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string at once, because the pointer getenv returns may stop being valid after
    // the setenv or unsetenv below.
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // No old value means the variable was unset, which is not the same as set to empty, so it is
    // removed again.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the guard; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirectory, ChoosesTheOptionThenXdgThenHome) {
  struct Case {
    const char* data_dir;
    const char* xdg;
    const char* home;
    std::optional<std::string> expected;
  };
  // An empty or relative XDG value counts as unset and falls through to HOME. With neither
  // variable there is no path at all.
  const Case cases[] = {
      {"/saves/here", "/xdg", "/home/p", "/saves/here"},
      {"", "/xdg", "/home/p", "/xdg/glintbox"},
      {"", nullptr, "/home/p", "/home/p/.local/share/glintbox"},
      {"", "", "/home/p", "/home/p/.local/share/glintbox"},
      {"", "relative/xdg", "/home/p", "/home/p/.local/share/glintbox"},
      {"", nullptr, nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.data_dir) + " | " + (c.xdg ? c.xdg : "-") + " | " + (c.home ? c.home : "-"));
    // Both guards end with each pass of the loop, so every row starts from the real environment.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    auto path = engine::DataDirectoryPath(WithDataDir(c.data_dir));
    EXPECT_EQ(path, c.expected ? std::optional<std::filesystem::path>(*c.expected) : std::nullopt);
  }
}

TEST(DataDirectory, MakesTheFolderOrSaysWhyItCannot) {
  glint_test::TempFolder folder;
  ScopedEnv xdg("XDG_DATA_HOME", folder.path().c_str());
  auto made = engine::DataDirectory(WithDataDir(""));
  ASSERT_TRUE(made);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "glintbox"));

  // A plain file stands where a parent folder would be needed, so "file/below" cannot be created.
  std::ofstream(folder / "file") << "x";
  engine::LogCapture log;
  EXPECT_FALSE(engine::DataDirectory(WithDataDir((folder / "file/below").string())));
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "file/below"), 1);
}

}  // namespace
