#pragma once
// Keyed tables of comma-separated text: rows addressed by their first cell. No quoting: cells cannot hold
// "," or line breaks. Failures are logged and leave the table as it was.
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CSVDataObject {
public:
    CSVDataObject(std::string major, std::vector<std::string> allKeys,
                  std::vector<std::pair<std::string, std::string>> atrributes);

    const std::string& ID() const { return _major; }
    const std::vector<std::string>& AllKeys() const { return _allKeys; }
    // The cell of a column, or "" after an error log.
    std::string GetValue(const std::string& key) const;
    std::string operator[](const std::string& key) const { return GetValue(key); }
    // Replaces a cell; an unknown column is an error (no new columns).
    void SetKey(const std::string& key, const std::string& value);
    std::string GetFormat() const;
    std::string ToString() const;
    // (column name, value) in column order.
    const std::vector<std::pair<std::string, std::string>>& Cells() const { return _atrributesDic; }

private:
    std::string _major;
    std::vector<std::string> _allKeys;
    std::vector<std::pair<std::string, std::string>> _atrributesDic;
};

class CSVTable {
public:
    explicit CSVTable(std::string name, std::vector<std::string> atrributeKeys)
        : _name(std::move(name)), _atrributeKeys(std::move(atrributeKeys)) {}

    static std::unique_ptr<CSVTable> CreateTable(const std::string& tableName, const std::string& tableContent);

    const std::string& Name() const { return _name; }
    const std::vector<std::string>& AtrributeKeys() const { return _atrributeKeys; }

    CSVDataObject* GetDataObject(const std::string& dataMajorKey);
    CSVDataObject* operator[](const std::string& dataMajorKey) { return GetDataObject(dataMajorKey); }
    void AddDataObject(const std::string& dataMajorKey, const CSVDataObject& value);
    void DeleteDataObject(const std::string& dataMajorKey);
    void DeleteAllDataObject();
    std::string GetFormat() const;
    std::string GetContent() const;
    std::string ToString() const;
    // Rows in insertion order.
    const std::vector<CSVDataObject>& Rows() const;

private:
    std::string _name;
    std::vector<std::string> _atrributeKeys;
    std::vector<CSVDataObject> _dataObjDic; // insertion order; keys are unique
    std::unordered_map<std::string, size_t> _rowOf; // a key's index in _dataObjDic
};
