/*
 * Loads and saves the store's three files through CBackedUpFile. ReadStore reads best_results.dat
 * first, then the two player files, deciding for each file whether its main file, its backup or
 * neither is marked known good; that marking decides what WriteStore may later copy into the
 * backups. WriteStore writes every backup before any main file, and each write goes ahead whatever
 * the others did.
 */
#include "game/players/detail/StoreFiles.h"

#include <optional>

#include "game/players/detail/ProfileNames.h"
#include "game/players/detail/ProfilesXml.h"

namespace {

using Quor::Platform::ReadResult;

// One file as read: its bytes when it could be read at all.
struct CReadFile {
  ReadResult result = ReadResult::Missing;
  std::string bytes;
};

CReadFile ReadMain(const CBackedUpFile& file) {
  CReadFile read;
  read.result = file.ReadMain(read.bytes);
  return read;
}

CReadFile ReadBackup(const CBackedUpFile& file) {
  CReadFile read;
  read.result = file.ReadBackup(read.bytes);
  return read;
}

// "profiles.xml" with its names file, parsed.
struct CPlayerFiles {
  CReadFile xmlFile;
  CReadFile namesFile;
  std::optional<CProfilesXml> xml;
  std::optional<CProfileNames> names;

  CPlayerFiles(CReadFile xmlRead, CReadFile namesRead)
      : xmlFile(std::move(xmlRead)), namesFile(std::move(namesRead)) {
    // A file that failed to read gets no parse, so xml and names being set tells a usable read
    // apart from any other.
    if (xmlFile.result == ReadResult::Ok) xml = ParseProfilesXml(xmlFile.bytes);
    if (namesFile.result == ReadResult::Ok) names = ParseProfileNames(namesFile.bytes);
  }

  bool NamesReadCleanly() const { return names && names->complete; }

  // Every player has its own line: the two files were written by the same save.
  bool BelongTogether() const {
    if (!xml) return false;
    // Without a names file, only a store with no players is consistent.
    if (namesFile.result == ReadResult::Missing) return xml->players.empty();
    return NamesReadCleanly() && names->players.size() == xml->players.size();
  }
};

void TakePlayers(CPlayerFiles& source, CStoreContent& content) {
  if (source.xml) {
    content.players = std::move(source.xml->players);
    content.hallOfFame = std::move(source.xml->hallOfFame);
  }
  if (!source.names) return;
  content.currentPlayerName = source.names->current;
  // Lines beyond the players are ignored; players beyond the lines get an empty name.
  for (size_t i = 0; i < content.players.size(); ++i)
    content.players[i].name = i < source.names->players.size() ? std::move(source.names->players[i]) : u"";
}

void ReadPlayers(CProfileFiles& files, CStoreContent& content) {
  CPlayerFiles main(ReadMain(files.xml), ReadMain(files.names));
  // A file that exists but gave nothing usable is copied aside whichever content is taken below.
  if (main.xmlFile.result != ReadResult::Missing && !main.xml) files.xml.SetAside();
  if (main.namesFile.result != ReadResult::Missing && !main.NamesReadCleanly()) files.names.SetAside();

  if (main.xmlFile.result == ReadResult::Missing || main.BelongTogether()) {
    // Only cleanly parsed files are marked good; with profiles.xml missing, a clean names file
    // still gives the current player's name.
    if (main.xml) files.xml.UseMain(main.xmlFile.bytes);
    if (main.NamesReadCleanly()) files.names.UseMain(main.namesFile.bytes);
    TakePlayers(main, content);
    return;
  }
  CPlayerFiles backup(ReadBackup(files.xml), ReadBackup(files.names));
  if (backup.BelongTogether()) {
    files.xml.UseBackup(backup.xmlFile.bytes);
    // The names backup may be missing when the backup store has no players, and is then not
    // marked.
    if (backup.namesFile.result == ReadResult::Ok) files.names.UseBackup(backup.namesFile.bytes);
    TakePlayers(backup, content);
    return;
  }
  // Neither pair fits, so only a parsed main profiles.xml is marked good; when the backup is taken
  // instead nothing is marked, and the next save leaves both .bak files as they are.
  if (main.xml) files.xml.UseMain(main.xmlFile.bytes);
  if (main.xml && main.NamesReadCleanly()) files.names.UseMain(main.namesFile.bytes);
  // Main is taken when its profiles.xml parsed or the backup's did not; a main that fails to parse
  // with a backup that parses but has the wrong name count takes the backup.
  TakePlayers(main.xml || !backup.xml ? main : backup, content);
}

void ReadResults(CBackedUpFile& file, CStoreContent& content) {
  const CReadFile main = ReadMain(file);
  if (main.result == ReadResult::Missing) return;
  if (main.result == ReadResult::Ok) {
    content.results = ParseBestResults(main.bytes);
    if (content.results.complete) {
      file.UseMain(main.bytes);
      return;
    }
  }
  // Reached on a failed read or an incomplete parse; the partial main tables stay in content
  // unless a complete backup replaces them.
  file.SetAside();
  const CReadFile backup = ReadBackup(file);
  if (backup.result != ReadResult::Ok) return;
  CBestResultTables fromBackup = ParseBestResults(backup.bytes);
  if (!fromBackup.complete) return;
  file.UseBackup(backup.bytes);
  content.results = std::move(fromBackup);
}

}  // namespace

CProfileFiles::CProfileFiles(const std::string& folder)
    : xml(folder, "profiles.xml"), names(folder, "profiles.names"), results(folder, "best_results.dat") {}

CStoreContent ReadStore(CProfileFiles& files) {
  CStoreContent content;
  ReadResults(files.results, content);
  ReadPlayers(files, content);
  return content;
}

void CProfileFiles::RemoveLeftoverTemporaries() const {
  for (const CBackedUpFile* file : {&xml, &names, &results}) file->RemoveLeftoverTemporaries();
}

std::vector<CSaveFailure> WriteStore(CProfileFiles& files, const std::string& xml, const std::string& names,
                                     const std::string& results) {
  std::vector<CSaveFailure> failures;
  // Each failure records errorText as the failed write left it.
  std::string errorText;
  // All backups go first, so they come from the good contents that were read, not from anything
  // this save writes.
  for (CBackedUpFile* file : {&files.xml, &files.names, &files.results}) {
    if (!file->WriteBackup(errorText)) failures.push_back({file->Path() + ".bak", errorText});
  }
  const std::pair<CBackedUpFile*, const std::string*> mains[] = {
      {&files.xml, &xml}, {&files.names, &names}, {&files.results, &results}};
  for (const auto& [file, content] : mains) {
    if (!file->WriteMain(*content, errorText)) failures.push_back({file->Path(), errorText});
  }
  return failures;
}
