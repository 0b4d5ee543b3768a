/*
 * Tests the path helpers. ConfigHome, DataHome and RuntimeDir derive XDG folders from an injected
 * Environment, ApplicationDataFolder builds a per-application folder under DataHome, JoinPath
 * joins parts, and EnsureDirectory creates folders with private permissions. Lookup turns a map
 * into an Environment, so each case controls exactly which variables exist. The last tests use the
 * real process: the folder of its executable and its environment.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "framework/platform/Paths.h"
#include "tests/framework/platform/TempDir.h"

namespace Quor::Platform {

using Testing::TempDir;
using Testing::WriteTextFile;

namespace {

using Variables = std::map<std::string, std::string>;

// The map is captured by copy; a missing name yields an empty string, the same as an unset
// variable.
Environment Lookup(const Variables& vars) {
  return [vars](const std::string& name) {
    const auto found = vars.find(name);
    return found == vars.end() ? std::string() : found->second;
  };
}

}  // namespace

TEST(PathsTest, XdgFoldersComeFromTheEnvironment) {
  struct Case {
    Variables vars;
    std::string config, data, runtime;
  };
  // Trailing slashes are trimmed, yet a HOME of "/" gives "/.config" with no double slash; a
  // relative HOME yields nothing, and RuntimeDir has no HOME fallback.
  const Case cases[] = {
      {{{"HOME", "/home/ann"}}, "/home/ann/.config", "/home/ann/.local/share", ""},
      {{{"HOME", "/home/ann/"}}, "/home/ann/.config", "/home/ann/.local/share", ""},
      {{{"HOME", "/"}}, "/.config", "/.local/share", ""},
      {{{"HOME", "/home/ann"},
        {"XDG_CONFIG_HOME", "/cfg"},
        {"XDG_DATA_HOME", "/data/"},
        {"XDG_RUNTIME_DIR", "/run/user/1000"}},
       "/cfg",
       "/data",
       "/run/user/1000"},
      // Relative values are ignored, as the XDG scheme asks.
      {{{"HOME", "/home/ann"},
        {"XDG_CONFIG_HOME", "cfg"},
        {"XDG_DATA_HOME", "./data"},
        {"XDG_RUNTIME_DIR", "run"}},
       "/home/ann/.config",
       "/home/ann/.local/share",
       ""},
      {{{"XDG_CONFIG_HOME", "/cfg"}}, "/cfg", "", ""},
      {{}, "", "", ""},
      {{{"HOME", "relative/home"}}, "", "", ""},
  };
  for (const Case& c : cases) {
    const Environment env = Lookup(c.vars);
    const std::string context = c.vars.count("HOME") ? c.vars.at("HOME") : "(no HOME)";
    EXPECT_EQ(ConfigHome(env), c.config) << context;
    EXPECT_EQ(DataHome(env), c.data) << context;
    EXPECT_EQ(RuntimeDir(env), c.runtime) << context;
  }
}

TEST(PathsTest, ApplicationDataFolderEndsWithASlash) {
  struct Case {
    Variables vars;
    std::string company, product, expected;
  };
  // An empty company or product is left out of the path, and a data home of "/" gives no double
  // slash; with no data home the result is empty, without a trailing slash.
  const Case cases[] = {
      {{{"HOME", "/home/ann"}}, "Quor", "Zundo", "/home/ann/.local/share/Quor/Zundo/"},
      {{{"HOME", "/home/ann"}}, "", "Zundo", "/home/ann/.local/share/Zundo/"},
      {{{"XDG_DATA_HOME", "/data"}}, "Quor", "", "/data/Quor/"},
      {{{"XDG_DATA_HOME", "/data"}}, "", "", "/data/"},
      {{{"XDG_DATA_HOME", "/"}}, "", "Zundo", "/Zundo/"},
      {{}, "Quor", "Zundo", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ApplicationDataFolder(c.company, c.product, Lookup(c.vars)), c.expected)
        << c.company << c.product;
}

TEST(PathsTest, JoinPathPutsOneSlashBetween) {
  EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
  EXPECT_EQ(JoinPath("/a/", "b"), "/a/b");
  EXPECT_EQ(JoinPath("/", "b"), "/b");
  // An empty base returns the bare part, with no leading slash.
  EXPECT_EQ(JoinPath("", "b"), "b");
}

TEST(PathsTest, EnsureDirectoryCreatesParentsPrivately) {
  TempDir dir;
  std::string error;
  const std::string deep = dir.File("one/two/three");
  // A single call creates all three levels.
  ASSERT_TRUE(EnsureDirectory(deep, error)) << error;
  EXPECT_TRUE(std::filesystem::is_directory(deep));
  for (const std::string& folder : {dir.File("one"), dir.File("one/two"), deep}) {
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    // Each created level, parents included, gets mode 0700.
    EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
  }
  // Calling again on the existing folder, with or without a trailing slash, still succeeds.
  EXPECT_TRUE(EnsureDirectory(deep + "/", error)) << error;
  EXPECT_TRUE(EnsureDirectory(deep, error)) << error;
}

TEST(PathsTest, EnsureDirectoryReportsWhatIsInTheWay) {
  TempDir dir;
  WriteTextFile(dir.File("file"), "x");
  // A path that is a file, a path below a file, and an empty path each fail with a message.
  for (const std::string& path : {dir.File("file"), dir.File("file/below"), std::string()}) {
    std::string error;
    EXPECT_FALSE(EnsureDirectory(path, error)) << path;
    EXPECT_NE(error, "") << path;
  }
}

TEST(PathsTest, ExecutableDirectoryHoldsTheTestProgram) {
  const std::string folder = ExecutableDirectory();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), '/');
  EXPECT_NE(folder.back(), '/');
  // The folder is absolute, has no trailing slash, and holds the test binary itself.
  EXPECT_TRUE(std::filesystem::exists(folder + "/zundo_tests")) << folder;
}

TEST(PathsTest, ProcessEnvironmentReadsTheRealEnvironment) {
  setenv("ZUNDO_PATHS_TEST", "value", 1);
  // The Environment reads each variable at call time, since it sees the unsetenv that happens
  // after it was made.
  const Environment env = ProcessEnvironment();
  EXPECT_EQ(env("ZUNDO_PATHS_TEST"), "value");
  unsetenv("ZUNDO_PATHS_TEST");
  EXPECT_EQ(env("ZUNDO_PATHS_TEST"), "");

  // Without HOME the home folder comes from the password database.
  const char* home = getenv("HOME");
  const std::string saved = home ? home : "";
  unsetenv("HOME");
  EXPECT_FALSE(env("HOME").empty());
  // HOME is restored only if it was set and not empty.
  if (!saved.empty()) setenv("HOME", saved.c_str(), 1);
}

}  // namespace Quor::Platform
