/*
 * Parses comma-separated text into keyed rows, edits them and writes them back as text.
 * CreateTable takes the column names from the first line and passes every accepted line through
 * AddDataObject, which guards the key and column rules. The table holds its rows in a vector for
 * order and a map from key to index for lookup, so both must change together. A row keeps its
 * first cell as its key, apart from the named cells.
 */
#include "game/core/CSVTable.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/core/base/Text.h"

using eng::Log;
namespace Text = eng::Text;

namespace {
// Joins the column names into one comparable string: id and hp give "id-hp-". Order counts, so the
// same columns rearranged make a different signature.
std::string Signature(const std::vector<std::string>& keys) {
    std::string s;
    for (const auto& k : keys) s += k + "-";
    return s;
}
} // namespace

CSVDataObject::CSVDataObject(std::string major, std::vector<std::string> allKeys,
                             std::vector<std::pair<std::string, std::string>> atrributes)
    : _major(std::move(major)), _allKeys(std::move(allKeys)), _atrributesDic(std::move(atrributes)) {}

std::string CSVDataObject::GetValue(const std::string& key) const {
    for (const auto& [k, v] : _atrributesDic)
        if (k == key) return v;
    Log::Error("The data not include value of this key.");
    return "";
}

void CSVDataObject::SetKey(const std::string& key, const std::string& value) {
    for (auto& [k, v] : _atrributesDic)
        if (k == key) {
            v = value;
            return;
        }
    Log::Error("The data not include the key.");
}

std::string CSVDataObject::GetFormat() const { return Signature(_allKeys); }

std::string CSVDataObject::ToString() const {
    std::string s;
    for (const auto& [k, v] : _atrributesDic) s += k + ": " + v + ".  ";
    return s;
}

std::unique_ptr<CSVTable> CSVTable::CreateTable(const std::string& tableName, const std::string& tableContent) {
    std::string text = tableContent;
    // Carriage returns go first, so text with CRLF line ends splits into the same lines as text
    // with LF.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    std::vector<std::string> lines = Text::Split(text, '\n');
    // A header alone is refused: at least one line must follow it.
    if (lines.size() < 2) {
        Log::Error("The csv file is not csv table format.");
        return nullptr;
    }
    std::vector<std::string> header = Text::Split(lines[0], ',');
    auto table = std::make_unique<CSVTable>(tableName, header);
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> cells = Text::Split(lines[i], ',');
        // Extra cells would have no column name, and header[k] below would run past its end. A
        // shorter line is accepted, but its row lacks the trailing columns, so GetValue and SetKey
        // log an error for them.
        if (cells.size() > header.size()) {
            Log::Error("The csv line " + std::to_string(i) + " of table '" + tableName + "' has " +
                       std::to_string(cells.size()) + " cells for " + std::to_string(header.size()) + " columns; line skipped.");
            continue;
        }
        std::string key = Text::Trim(cells[0]);
        std::vector<std::pair<std::string, std::string>> row;
        for (size_t k = 1; k < cells.size(); ++k) row.emplace_back(Text::Trim(header[k]), Text::Trim(cells[k]));
        // The row receives the untrimmed header, as the table did, so their signatures match; a
        // repeated key is logged and the first row stays.
        table->AddDataObject(key, CSVDataObject(key, header, std::move(row)));
    }
    return table;
}

// The pointer leads into the row vector, so don't keep it across adding or deleting rows.
CSVDataObject* CSVTable::GetDataObject(const std::string& dataMajorKey) {
    if (auto it = _rowOf.find(dataMajorKey); it != _rowOf.end()) return &_dataObjDic[it->second];
    Log::Error("The table not include data of this key." + dataMajorKey);
    return nullptr;
}

void CSVTable::AddDataObject(const std::string& dataMajorKey, const CSVDataObject& value) {
    if (dataMajorKey != value.ID()) {
        Log::Error("所设对象的主键值与给定主键值不同！设置失败！");
        return;
    }
    if (value.GetFormat() != GetFormat()) {
        Log::Error("所设对象的的签名与表的签名不同！设置失败！");
        return;
    }
    if (_rowOf.count(dataMajorKey)) {
        Log::Error("表中已经存在主键为 '" + dataMajorKey + "' 的对象！设置失败！");
        return;
    }
    // The size before the push is the new row's index; swapping these two lines would store an
    // index one too high.
    _rowOf.emplace(dataMajorKey, _dataObjDic.size());
    _dataObjDic.push_back(value);
}

void CSVTable::DeleteDataObject(const std::string& dataMajorKey) {
    auto found = _rowOf.find(dataMajorKey);
    if (found == _rowOf.end()) {
        Log::Error("The table not include the key.");
        return;
    }
    size_t row = found->second;
    _rowOf.erase(found);
    _dataObjDic.erase(_dataObjDic.begin() + std::ptrdiff_t(row));
    // Rows behind the erased one move up by one, so their indices are rewritten: deleting row 1 of
    // 4 turns rows 2 and 3 into 1 and 2.
    for (size_t i = row; i < _dataObjDic.size(); ++i) _rowOf[_dataObjDic[i].ID()] = i;
}

void CSVTable::DeleteAllDataObject() {
    _dataObjDic.clear();
    _rowOf.clear();
}

std::string CSVTable::GetFormat() const { return Signature(_atrributeKeys); }

std::string CSVTable::GetContent() const {
    std::string s;
    for (size_t i = 0; i < _atrributeKeys.size(); ++i) s += (i ? "," : "") + _atrributeKeys[i];
    if (_dataObjDic.empty()) {
        Log::Warning("The table is empty, fuction named 'GetContent()' will just retrun key's list.");
        return s;
    }
    for (const auto& r : _dataObjDic) {
        // The key is written separately because Cells() starts at the second column.
        s += "\n" + r.ID();
        for (const auto& [k, v] : r.Cells()) s += "," + v;
    }
    return s;
}

std::string CSVTable::ToString() const {
    std::string s;
    for (const auto& r : _dataObjDic) s += r.ToString() + "\n";
    return s;
}

const std::vector<CSVDataObject>& CSVTable::Rows() const {
    if (_dataObjDic.empty()) Log::Warning("The table is empty.");
    return _dataObjDic;
}
