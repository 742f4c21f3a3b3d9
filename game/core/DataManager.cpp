/*
 * Loads one CSV table when the component wakes, answers and edits its cells by row key and column,
 * and writes it to a separate save folder. Awake sets both paths before Load reads the file and
 * hands its text to CSVTable. SetItemTableInfo saves at once, while deletions stay in memory until
 * the next Save, which OnDisable also triggers.
 */
#include "game/core/DataManager.h"

#include <filesystem>

#include "engine/core/base/Files.h"
#include "engine/core/base/Log.h"
#include "engine/platform/Paths.h"

HC_REGISTER(Modularity::DataManager, eng::Component)

namespace fs = std::filesystem;
using eng::Log;

namespace Modularity {

// Replaces the base routine without calling it, so this object is neither kept across scene loads
// nor checked for duplicates here.
void DataManager::Awake() {
    _loadPath = eng::Paths::DataDir() + "/Load/";
    _savePath = eng::Paths::DataDir() + "/Save/";
    Load();
}

void DataManager::Load() {
    // With an error code, the directory test reports a failure as false instead of throwing.
    std::error_code ec;
    if (!fs::is_directory(_loadPath, ec)) {
        Log::Error("The file not be found in this path. path:" + _loadPath);
        return;
    }
    if (!NameIsSafe()) return;
    std::string file = _loadPath + _fileName + EXTENSION, text, why;
    if (!eng::Files::ReadRegular(file, text, why)) {
        Log::Error("The file not be found in this path. path:" + file + " (" + why + ")");
        return;
    }
    Log::Debug("       ~~~~~~~~~         " + text);
    _table = CSVTable::CreateTable(_fileName, text);
    // Text that fails to parse leaves the table null, so a later Save logs an error and writes
    // nothing.
    if (!_table) return;
    // A copy of the text as loaded; later edits to the table don't update it.
    svc = _table->GetContent();
    Log::Debug("获取到数据" + svc);
}

bool DataManager::NameIsSafe() const {
    // The table's name is a file name inside Load/ and Save/, never a way out of them.
    if (eng::Files::IsPlainName(_fileName)) return true;
    Log::Error("DataManager: refusing the table name \"" + _fileName + "\": it must be a plain file name inside " +
               _savePath);
    return false;
}

void DataManager::Save() {
    if (!_table) {
        Log::Error("The table is null.");
        return;
    }
    if (!NameIsSafe()) return;
    std::string content = _table->GetContent();
    std::error_code ec;
    if (!fs::is_directory(_savePath, ec)) {
        Log::Warning("未找到路径, 已自动创建");
        // A failure here isn't checked on its own; the write below reports its own error.
        fs::create_directories(_savePath, ec);
    }
    // Written beside and moved over the old file, so that a crash mid-write leaves the old table.
    std::string file = _savePath + _fileName + EXTENSION, why;
    if (!eng::Files::Replace(file, content, why)) {
        Log::Error(why);
        return;
    }
    Log::Debug("保存到数据" + content);
}

// Throws without a table, whereas an unknown key is only logged and gives an empty string.
std::string DataManager::GetAllTableInfo(const std::string& key) {
    if (!_table) throw eng::GameError("no table loaded");
    CSVDataObject* row = _table->GetDataObject(key);
    return row ? row->ToString() : std::string();
}

std::string DataManager::GetItemTableInfo(const std::string& key, const std::string& item) {
    if (!_table) throw eng::GameError("no table loaded");
    CSVDataObject* row = _table->GetDataObject(key);
    return row ? row->GetValue(item) : std::string();
}

void DataManager::SetItemTableInfo(const std::string& key, const std::string& item, const std::string& newValue) {
    if (!_table) throw eng::GameError("no table loaded");
    // An unknown row or column leaves the table unchanged, and the save still follows.
    if (CSVDataObject* row = _table->GetDataObject(key)) row->SetKey(item, newValue);
    Save();
}

void DataManager::DeleteAllTableInfo() {
    // The column names survive, so saving afterwards writes just the header line.
    if (_table) _table->DeleteAllDataObject();
}

void DataManager::DeleteItemTableInfo(const std::string& key) {
    if (_table) _table->DeleteDataObject(key);
}

} // namespace Modularity
