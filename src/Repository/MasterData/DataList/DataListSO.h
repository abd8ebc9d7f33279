#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Repository/MasterData/Csv/CsvTableReader.h"
#include "Repository/MasterData/Csv/TableShape.h"
#include "Repository/MasterData/MasterDataException.h"

namespace game {

// A prepared master-data table: the records of one table, read once from the same comma-separated
// rows as its text form. Every read hands out a fresh copy.
template <typename T>
class DataListSO {
public:
    using RowBuilder = std::function<T(const CsvRow&)>;

    DataListSO() = default;
    DataListSO(std::string assetName, std::optional<std::vector<T>> data, bool emptyWhenAbsent = false)
        : Data(std::move(data)), _assetName(std::move(assetName)), _emptyWhenAbsent(emptyWhenAbsent) {}

    // Refused, naming the table and its file, when the text does not have the table's shape.
    static DataListSO FromCsv(std::string assetName, std::string_view text, const TableShape& shape,
                              const std::string& file, const RowBuilder& builder, bool emptyWhenAbsent = false) {
        return DataListSO(std::move(assetName), MasterTableReader::ReadRecords<T>(text, shape, file, builder),
                          emptyWhenAbsent);
    }

    // Fails when the asset holds no list, unless the table may be absent.
    std::vector<T> CloneData() const {
        if (Data) return *Data;
        if (_emptyWhenAbsent) return {};
        throw MasterDataException(_assetName + ": the data asset holds no list");
    }

    std::optional<std::vector<T>> Data;

private:
    std::string _assetName;
    bool _emptyWhenAbsent = false;
};

}  // namespace game
