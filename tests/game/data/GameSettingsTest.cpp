/*
 * Tests reading CGameSettings from XML, both with ReadGameSettings on a parsed root and with
 * LoadGameSettings on a file. Attributes of the root fill numeric fields, and children of
 * map_setting become CMapMarker entries whose level number comes from MapMarkerLevel. Each value
 * that is malformed, out of range or unknown produces a warning string, while the setting keeps
 * its default or takes a clamped value. The tests compare fields and search the warnings by
 * substring.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/GameSettings.h"
#include "game/data/XmlDocument.h"
#include "tests/framework/platform/TempDir.h"

namespace {

// A parse failure is reported but still returns the defaults, so the test goes on to check the
// fields.
CGameSettings ReadText(const std::string& xml, std::vector<std::string>& warnings) {
  const std::optional<CXmlElement> root = ParseXml(xml);
  EXPECT_TRUE(root) << xml;
  return root ? ReadGameSettings(*root, "settings", warnings) : CGameSettings{};
}

// Substring match, so a test can check a warning's key phrase without its full wording.
bool Mentions(const std::vector<std::string>& warnings, const std::string& text) {
  for (const std::string& warning : warnings) {
    if (warning.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

TEST(GameSettingsTest, AnEmptyRootKeepsEveryDefault) {
  std::vector<std::string> warnings;
  // The root's element name is not checked; any element is read as settings.
  const CGameSettings settings = ReadText("<anything/>", warnings);
  EXPECT_FLOAT_EQ(settings.damping, 0.4f);
  EXPECT_FLOAT_EQ(settings.friction, 10.0f);
  EXPECT_FLOAT_EQ(settings.elasticity, 0.0f);
  EXPECT_FLOAT_EQ(settings.brick_rot_speed, 1.0f);
  EXPECT_FLOAT_EQ(settings.fly_bee_min_speed_mult, 1.0f);
  EXPECT_FLOAT_EQ(settings.fly_bee_max_speed_mult, 1.3f);
  EXPECT_FLOAT_EQ(settings.fog_change_spell_fly_speed, 0.3f);
  EXPECT_FLOAT_EQ(settings.skeleton_shield_time_min, 8.0f);
  EXPECT_FLOAT_EQ(settings.skeleton_shield_time_max, 16.0f);
  EXPECT_EQ(settings.hall_of_fame_text_shift_gold, 0);
  EXPECT_EQ(settings.hall_of_fame_text_shift_silver, 0);
  EXPECT_EQ(settings.hall_of_fame_text_shift_bronze, 0);
  EXPECT_TRUE(settings.map_markers.empty());
  EXPECT_TRUE(warnings.empty());
}

TEST(GameSettingsTest, ReadsEveryAttributeAndTheMapMarkersInFileOrder) {
  std::vector<std::string> warnings;
  const CGameSettings settings = ReadText(
      "<settings damping='0.25' friction='3.5' elasticity='0.5' brick_rot_speed='2'"
      " fly_bee_min_speed_mult='0.5' fly_bee_max_speed_mult='2.5' fog_change_spell_fly_speed='0.75'"
      " skeleton_shield_time_min='3' skeleton_shield_time_max='4'"
      " hall_of_fame_text_shift_gold='-5' hall_of_fame_text_shift_silver='6' "
      "hall_of_fame_text_shift_bronze='7'>"
      "  <map_setting>"
      "    <marker xml='level_7.xml' x='100' y='200'/>"
      "    <point xml='a_b_3.xml' x='12.9'/>"
      "    <whatever xml='level_12.xml' y='abc'/>"
      "    <nolevel xml='level_5' x='1' y='1'/>"
      "  </map_setting>"
      "</settings>",
      warnings);
  EXPECT_FLOAT_EQ(settings.damping, 0.25f);
  EXPECT_FLOAT_EQ(settings.friction, 3.5f);
  EXPECT_FLOAT_EQ(settings.elasticity, 0.5f);
  EXPECT_FLOAT_EQ(settings.brick_rot_speed, 2.0f);
  EXPECT_FLOAT_EQ(settings.fly_bee_min_speed_mult, 0.5f);
  EXPECT_FLOAT_EQ(settings.fly_bee_max_speed_mult, 2.5f);
  EXPECT_FLOAT_EQ(settings.fog_change_spell_fly_speed, 0.75f);
  EXPECT_FLOAT_EQ(settings.skeleton_shield_time_min, 3.0f);
  EXPECT_FLOAT_EQ(settings.skeleton_shield_time_max, 4.0f);
  EXPECT_EQ(settings.hall_of_fame_text_shift_gold, -5);
  EXPECT_EQ(settings.hall_of_fame_text_shift_silver, 6);
  EXPECT_EQ(settings.hall_of_fame_text_shift_bronze, 7);

  // Children of any name are markers; positions are whole numbers; a name without ".xml" is skipped.
  ASSERT_EQ(settings.map_markers.size(), 3u);
  EXPECT_EQ(settings.map_markers[0].xml, "level_7.xml");
  EXPECT_EQ(settings.map_markers[0].level, 7);
  EXPECT_FLOAT_EQ(settings.map_markers[0].x, 100.0f);
  EXPECT_FLOAT_EQ(settings.map_markers[0].y, 200.0f);
  // a_b_3.xml gives level 3 from the digits after the last underscore. Its x of 12.9 is cut to 12,
  // and its missing y reads as 0 without a warning, since only three warnings are counted below.
  EXPECT_EQ(settings.map_markers[1].level, 3);
  EXPECT_FLOAT_EQ(settings.map_markers[1].x, 12.0f);
  EXPECT_FLOAT_EQ(settings.map_markers[1].y, 0.0f);
  // y='abc' reads as 0, this time with a warning.
  EXPECT_EQ(settings.map_markers[2].level, 12);
  EXPECT_FLOAT_EQ(settings.map_markers[2].y, 0.0f);
  // FindMapMarker looks a marker up by level number and returns a pointer into map_markers; level
  // 5 was skipped, so it gives nullptr.
  EXPECT_EQ(FindMapMarker(settings, 12), &settings.map_markers[2]);
  EXPECT_EQ(FindMapMarker(settings, 5), nullptr);

  EXPECT_TRUE(Mentions(warnings, "x=\"12.9\" is not a whole number; read as 12"));
  EXPECT_TRUE(Mentions(warnings, "y=\"abc\" is not a whole number; read as 0"));
  EXPECT_TRUE(Mentions(warnings, "xml=\"level_5\" names no level file; marker skipped"));
  EXPECT_EQ(warnings.size(), 3u);
}

TEST(GameSettingsTest, MarkerLevelNumbersComeFromTheFileName) {
  // Without ".xml" the answer is none. Otherwise it is the leading digits after the last
  // underscore, or 0 when there is no underscore or no digit follows it: level7.xml gives 0 and
  // level_7.xml.xml gives 7.
  const std::pair<const char*, std::optional<int32_t>> cases[] = {
      {"level_12.xml", 12}, {"a_b_3.xml", 3},           {"level7.xml", 0},  {"level_7.xml.xml", 7},
      {"level_x.xml", 0},   {"level_12", std::nullopt}, {"", std::nullopt}, {"_.xml", 0},
  };
  for (const auto& [name, level] : cases) EXPECT_EQ(MapMarkerLevel(name), level) << name;
}

TEST(GameSettingsTest, ValuesTheGameCannotUseAreClampedOrIgnored) {
  struct ClampCase {
    const char* attribute;
    const char* value;
    // A pointer to member lets one loop check whichever float field a row names.
    float CGameSettings::*field;
    float expected;
    const char* warning;
  };
  const ClampCase cases[] = {
      {"damping", "5", &CGameSettings::damping, 1.0f, "clamped to 1"},
      {"damping", "-0.5", &CGameSettings::damping, 0.0f, "clamped to 0"},
      {"elasticity", "1.5", &CGameSettings::elasticity, 1.0f, "clamped to 1"},
      {"friction", "-3", &CGameSettings::friction, 0.0f, "clamped to 0"},
      {"brick_rot_speed", "0", &CGameSettings::brick_rot_speed, 0.01f, "clamped to 0.01"},
      {"fog_change_spell_fly_speed", "-1", &CGameSettings::fog_change_spell_fly_speed, 0.01f, "clamped"},
      {"skeleton_shield_time_min", "-8", &CGameSettings::skeleton_shield_time_min, 0.0f, "clamped to 0"},
      {"damping", "nan", &CGameSettings::damping, 0.4f, "not a finite number; ignored"},
      {"friction", "inf", &CGameSettings::friction, 10.0f, "not a finite number; ignored"},
      {"friction", "1e300", &CGameSettings::friction, 10.0f, "not a finite number; ignored"},
      {"damping", "fast", &CGameSettings::damping, 0.0f, "is not a number; read as 0"},
      {"friction", "7abc", &CGameSettings::friction, 7.0f, "is not a number; read as 7"},
  };
  for (const ClampCase& c : cases) {
    SCOPED_TRACE(std::string(c.attribute) + "=" + c.value);
    std::vector<std::string> warnings;
    const CGameSettings settings =
        ReadText(std::string("<s ") + c.attribute + "=\"" + c.value + "\"/>", warnings);
    EXPECT_FLOAT_EQ(settings.*c.field, c.expected);
    EXPECT_TRUE(Mentions(warnings, c.warning)) << (warnings.empty() ? "no warning" : warnings[0]);
  }

  std::vector<std::string> warnings;
  // The misspelled key is reported and ignored, leaving damping at its default 0.4; 90000 for a
  // text shift is brought down to 800.
  const CGameSettings settings = ReadText("<s hall_of_fame_text_shift_gold='90000' dampng='0.1'/>", warnings);
  EXPECT_EQ(settings.hall_of_fame_text_shift_gold, 800);
  EXPECT_FLOAT_EQ(settings.damping, 0.4f);
  EXPECT_TRUE(Mentions(warnings, "dampng=\"0.1\" is not read here; ignored"));
}

TEST(GameSettingsTest, AMissingOrBrokenFileGivesTheDefaults) {
  Quor::Platform::Testing::TempDir folder;
  // The unclosed element makes this file unparseable.
  Quor::Platform::Testing::WriteTextFile(folder.File("broken.xml"), "<settings damping='0.1'>");
  Quor::Platform::Testing::WriteTextFile(folder.File("good.xml"), "<settings damping='0.1'/>");
  // A missing file and a broken one both give all defaults with a warning, while the well-formed
  // file is read with no warnings.
  for (const char* name : {"missing.xml", "broken.xml"}) {
    std::vector<std::string> warnings;
    const CGameSettings settings = LoadGameSettings(folder.File(name), warnings);
    EXPECT_FLOAT_EQ(settings.damping, 0.4f) << name;
    EXPECT_TRUE(Mentions(warnings, "every setting keeps its default")) << name;
  }
  std::vector<std::string> warnings;
  EXPECT_FLOAT_EQ(LoadGameSettings(folder.File("good.xml"), warnings).damping, 0.1f);
  EXPECT_TRUE(warnings.empty());
}
