#pragma once
// One keyed table per scene: loaded from the data folder's "Load/" on creation, saved to "Save/".
#include <memory>
#include <string>

#include "game/core/BaseMonoManger.h"
#include "game/core/CSVTable.h"

namespace Modularity {

class DataManager : public BaseManager<DataManager> {
    HC_COMPONENT(DataManager)
public:
    std::string _fileName = "TestTable";
    static constexpr const char* EXTENSION = ".csv";
    std::string svc;

    void Awake() override; // its own creation routine: one per scene
    void OnDisable() override { Save(); }

    void Load();
    void Save();
    std::string GetAllTableInfo(const std::string& key);
    std::string GetItemTableInfo(const std::string& key, const std::string& item);
    void SetItemTableInfo(const std::string& key, const std::string& item, const std::string& newValue);
    void DeleteAllTableInfo();
    void DeleteItemTableInfo(const std::string& key);
    CSVTable* table() { return _table.get(); }

    static void Describe(eng::TypeBuilder<DataManager>& t) {
        t.field("_fileName", &DataManager::_fileName).field("svc", &DataManager::svc);
        t.op("Load", &DataManager::Load).op("Save", &DataManager::Save);
    }

private:
    bool NameIsSafe() const; // logs an error for a name that would leave the data folder
    std::string _loadPath, _savePath;
    std::unique_ptr<CSVTable> _table;
};

} // namespace Modularity
