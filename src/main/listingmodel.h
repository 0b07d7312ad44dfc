// The listing as a table model for the list view: row i shows record i, with the columns
// "File Name", "Size", "Attribute" and "Last Write Time" and an icon. Rows are produced on
// demand, so a folder of 100,000 entries costs no widget per row and a re-read only resets
// the model.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <vector>

#include "listing/searchrecs.h"

namespace vastrel {

class ListingModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kFolderSlot = 3;

  explicit ListingModel(const TSearchRecs& recs, QObject* parent = nullptr);

  // The base icon set (slots 0-15).
  void SetBaseIcons(std::vector<QIcon> icons);
  // Call after the records changed (re-read, re-sorted, icon set changed).
  void Reset();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  // The name column can be edited in place; the window carries out the rename.
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Repaints a row whose record changed.
  void RowChanged(int row);

 private:
  const TSearchRecs& recs_;
  std::vector<QIcon> baseIcons_;
};

}  // namespace vastrel
