/*
 * Tests IniRegistry, a registry kept in one INI-style text file. Most cases write through one
 * instance and then read through a fresh instance on the same path, so each value must survive the
 * trip through the file. The helpers build binary values, list a folder's entries and read
 * permission bits, so the tests can check what actually lands on disk. The cases cover
 * case-insensitive lookup, erasing, missing and damaged files, and an unwritable location where
 * values stay in memory. They also cover file replacement with private permissions, refusal of
 * keys and values the file cannot hold, and how the default path follows XDG_CONFIG_HOME or HOME.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "framework/platform/IniRegistry.h"
#include "tests/framework/platform/TempDir.h"

namespace Quor::Platform {

using Testing::ReadTextFile;
using Testing::TempDir;
using Testing::WriteTextFile;

namespace {

// Key shared by the tests; the doubled backslash in the literal is a single backslash, the
// separator between key levels, as in kKey + "\\Test3D".
const std::string kKey = "SOFTWARE\\Zundo";

RegistryValue Binary(std::vector<uint8_t> bytes) {
  return RegistryValue{RegistryValue::Type::Binary, std::move(bytes)};
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  return names;
}

// Returns the permission bits of path, masked with 07777 so the file-type bits drop out and the
// result compares directly with 0700 or 0600; if stat fails, info stays zeroed and the result is
// 0.
unsigned ModeOf(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

}  // namespace

TEST(IniRegistryTest, ValuesOfEveryTypeAreThereAfterARestart) {
  TempDir dir;
  const std::string path = dir.File("registry.ini");
  // The title mixes '=', brackets, a newline, a backslash and bytes above 0x7F, all of which the
  // file format must escape or pass through; the literal is split so the last hex escape ends
  // before the 'e'.
  const std::string text =
      "a = b ] [c]\nline\\two Gr\xC3\xBC\xC3\x9F"
      "e";
  {
    // The inner scope destroys the first instance before reopening, so the reopened instance can
    // only see what reached the file.
    IniRegistry registry(path);
    EXPECT_TRUE(registry.Write(kKey, "MusicVolume", RegistryValue::FromDWord(80)));
    EXPECT_TRUE(registry.Write(kKey, "Title", RegistryValue::FromString(text)));
    EXPECT_TRUE(registry.Write(kKey + "\\Test3D", "Result", Binary({0, 1, 0xFE})));
    EXPECT_TRUE(registry.IsPersistent());
    EXPECT_EQ(registry.LastError(), "");
  }
  const IniRegistry reopened(path);
  EXPECT_EQ(reopened.Read(kKey, "MusicVolume"), RegistryValue::FromDWord(80));
  EXPECT_EQ(reopened.Read(kKey, "Title"), RegistryValue::FromString(text));
  EXPECT_EQ(reopened.Read(kKey + "\\Test3D", "Result"), Binary({0, 1, 0xFE}));
  EXPECT_EQ(reopened.Read(kKey, "Missing"), std::nullopt);
  // Checks the on-disk form: a bracketed header holding the key, then one "name = dword:decimal"
  // line.
  EXPECT_NE(ReadTextFile(path).find("[SOFTWARE\\Zundo]\nMusicVolume = dword:80\n"), std::string::npos);
}

TEST(IniRegistryTest, LooksUpIgnoringCaseAndKeepsTheFirstSpelling) {
  TempDir dir;
  const std::string path = dir.File("registry.ini");
  IniRegistry registry(path);
  ASSERT_TRUE(registry.Write(kKey, "MusicVolume", RegistryValue::FromDWord(80)));
  // This write differs only in letter case, so it replaces the stored value but keeps the spelling
  // from the first write.
  ASSERT_TRUE(registry.Write("software\\ZUNDO", "musicvolume", RegistryValue::FromDWord(40)));
  EXPECT_EQ(registry.Read("Software\\Zundo", "MUSICVOLUME"), RegistryValue::FromDWord(40));
  const std::string text = ReadTextFile(path);
  EXPECT_NE(text.find("[SOFTWARE\\Zundo]\nMusicVolume = dword:40\n"), std::string::npos) << text;
  // The later lowercase spelling must not appear anywhere in the saved file.
  EXPECT_EQ(text.find("musicvolume"), std::string::npos) << text;
  EXPECT_EQ(IniRegistry(path).Read("SOFTWARE\\zundo", "MusicVolume"), RegistryValue::FromDWord(40));
}

TEST(IniRegistryTest, ErasedValuesStayErased) {
  TempDir dir;
  const std::string path = dir.File("registry.ini");
  IniRegistry registry(path);
  ASSERT_TRUE(registry.Write(kKey, "PreferredX", RegistryValue::FromDWord(5)));
  // Erase matches the name ignoring case, and erasing a name that was never written still returns
  // true.
  EXPECT_TRUE(registry.Erase(kKey, "preferredx"));
  EXPECT_TRUE(registry.Erase(kKey, "NeverWritten"));
  EXPECT_EQ(registry.Read(kKey, "PreferredX"), std::nullopt);
  // A fresh instance confirms that the erase was saved to the file, not just applied in memory.
  EXPECT_EQ(IniRegistry(path).Read(kKey, "PreferredX"), std::nullopt);
}

TEST(IniRegistryTest, AMissingFileIsAnEmptyStore) {
  TempDir dir;
  // The parent folder "absent" does not exist, and reading alone must create neither it nor the
  // file.
  const IniRegistry registry(dir.File("absent/registry.ini"));
  EXPECT_EQ(registry.Read(kKey, "MusicVolume"), std::nullopt);
  EXPECT_TRUE(registry.IsPersistent());
  EXPECT_EQ(registry.LastError(), "");
  EXPECT_FALSE(std::filesystem::exists(dir.File("absent")));
}

TEST(IniRegistryTest, ADamagedFileGivesWhatCanBeReadAndIsRewrittenClean) {
  TempDir dir;
  const std::string path = dir.File("registry.ini");
  // Three lines are damaged: the dword that is not a number, the line of control bytes, and the
  // header cut off at the end; LastError reports that count.
  WriteTextFile(path,
                "[SOFTWARE\\Zundo]\nMusicVolume = dword:55\nSfxVolume = dword:lots\n\x01\x02\n"
                "Muted = dword:1\n[SOFTWARE\\Zundo\\Te");
  IniRegistry registry(path);
  EXPECT_EQ(registry.Read(kKey, "MusicVolume"), RegistryValue::FromDWord(55));
  EXPECT_EQ(registry.Read(kKey, "Muted"), RegistryValue::FromDWord(1));
  EXPECT_EQ(registry.Read(kKey, "SfxVolume"), std::nullopt);
  EXPECT_NE(registry.LastError().find("3 damaged"), std::string::npos) << registry.LastError();
  // The first write rewrites the file from the table in memory, so damaged lines vanish, the good
  // values keep their order and the new value follows them.
  ASSERT_TRUE(registry.Write(kKey, "InProgress", RegistryValue::FromDWord(1)));
  const std::string text = ReadTextFile(path);
  EXPECT_EQ(text.find("lots"), std::string::npos) << text;
  EXPECT_NE(text.find("MusicVolume = dword:55\nMuted = dword:1\nInProgress = dword:1\n"), std::string::npos)
      << text;
}

TEST(IniRegistryTest, AnUnwritableLocationKeepsValuesInMemory) {
  TempDir dir;
  // A file where the folder should be stops even a process running as root.
  WriteTextFile(dir.File("blocked"), "not a folder");
  // The parent "blocked" is a regular file, so the folder for the registry cannot be created.
  const std::string path = dir.File("blocked/Zundo/registry.ini");
  IniRegistry registry(path);
  // Write returns false when saving fails but still keeps the value in memory, and IsPersistent
  // becomes false.
  EXPECT_FALSE(registry.Write(kKey, "MusicVolume", RegistryValue::FromDWord(30)));
  EXPECT_EQ(registry.Read(kKey, "MusicVolume"), RegistryValue::FromDWord(30));
  EXPECT_FALSE(registry.IsPersistent());
  EXPECT_NE(registry.LastError().find("blocked"), std::string::npos) << registry.LastError();
  // Erase also returns false while the location is unwritable, even for a name that was never
  // stored.
  EXPECT_FALSE(registry.Erase(kKey, "Absent"));

  // Once the location can be written, the next change saves everything held so far.
  std::filesystem::remove(dir.File("blocked"));
  EXPECT_TRUE(registry.Write(kKey, "SfxVolume", RegistryValue::FromDWord(60)));
  EXPECT_TRUE(registry.IsPersistent());
  // Both the value from the earlier failed write and the new one reached the file.
  const IniRegistry reopened(path);
  EXPECT_EQ(reopened.Read(kKey, "MusicVolume"), RegistryValue::FromDWord(30));
  EXPECT_EQ(reopened.Read(kKey, "SfxVolume"), RegistryValue::FromDWord(60));
}

TEST(IniRegistryTest, ReplacingTheFileLeavesNoTemporaryFiles) {
  TempDir dir;
  const std::string path = dir.File("Zundo/registry.ini");
  IniRegistry registry(path);
  // Each of the twenty writes replaces the file; any temporary file left behind would show up in
  // the folder listing below.
  for (uint32_t i = 0; i < 20; ++i) ASSERT_TRUE(registry.Write(kKey, "Count", RegistryValue::FromDWord(i)));
  EXPECT_EQ(FolderEntries(dir.File("Zundo")), std::vector<std::string>{"registry.ini"});
  // The folder the registry creates is owner-only (0700) and the file is 0600.
  EXPECT_EQ(ModeOf(dir.File("Zundo")), 0700u);
  EXPECT_EQ(ModeOf(path), 0600u);
  // The last write, with i = 19, is the value left on disk.
  EXPECT_EQ(IniRegistry(path).Read(kKey, "Count"), RegistryValue::FromDWord(19));
}

TEST(IniRegistryTest, RefusesWhatTheFileCannotHold) {
  TempDir dir;
  IniRegistry registry(dir.File("registry.ini"));
  // A newline in the key cannot go into a header line, and a DWord of two bytes instead of four
  // cannot be written as a number; both writes are refused.
  EXPECT_FALSE(registry.Write("SOFTWARE\\Zun\ndo", "Name", RegistryValue::FromDWord(1)));
  EXPECT_FALSE(registry.Write(kKey, "Short", RegistryValue{RegistryValue::Type::DWord, {1, 2}}));
  EXPECT_EQ(registry.Read("SOFTWARE\\Zun\ndo", "Name"), std::nullopt);
  EXPECT_EQ(registry.Read(kKey, "Short"), std::nullopt);
  // A refused value is not a save failure, so IsPersistent stays true while LastError still
  // explains the refusal.
  EXPECT_TRUE(registry.IsPersistent());
  EXPECT_NE(registry.LastError(), "");
}

TEST(IniRegistryTest, DefaultPathFollowsTheConfigFolder) {
  const std::map<std::string, std::string> withXdg{{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/ann"}};
  const std::map<std::string, std::string> homeOnly{{"HOME", "/home/ann"}};
  // Builds an Environment that returns a variable's value, or an empty string when the variable is
  // unset.
  const auto lookup = [](const std::map<std::string, std::string>& vars) -> Environment {
    return [vars](const std::string& name) { return vars.count(name) ? vars.at(name) : std::string(); };
  };
  // XDG_CONFIG_HOME takes precedence over HOME; without it the folder is HOME followed by
  // /.config.
  EXPECT_EQ(IniRegistry::DefaultPath("Zundo", lookup(withXdg)), "/cfg/Zundo/registry.ini");
  EXPECT_EQ(IniRegistry::DefaultPath("Zundo", lookup(homeOnly)), "/home/ann/.config/Zundo/registry.ini");
  // With neither variable set there is no default path, and the result is empty.
  EXPECT_EQ(IniRegistry::DefaultPath("Zundo", lookup({})), "");
}

}  // namespace Quor::Platform
