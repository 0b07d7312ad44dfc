/*
 * Table model that reads each cell from the referenced record set only when the view asks for it,
 * so nothing is kept per row. After the records change, Reset must be called so the view asks
 * again for rowCount and data. An empty full path marks a drive list: there the record's Time
 * field holds the icon slot, and only the name and the drive size are shown.
 */
#include "main/listingmodel.h"

#include "listing/filehelpers.h"
#include "listing/rowtexts.h"
#include "main/errorbox.h"
#include "platform/codepage.h"
#include "platform/desktop.h"
#include "platform/filemeta.h"

namespace vastrel {

ListingModel::ListingModel(const TSearchRecs& recs, QObject* parent) : QAbstractTableModel(parent), recs_(recs) {}

void ListingModel::SetBaseIcons(std::vector<QIcon> icons) { baseIcons_ = std::move(icons); }

void ListingModel::Reset() {
  beginResetModel();
  endResetModel();
}

int ListingModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : recs_.Count(); }

int ListingModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QVariant ListingModel::data(const QModelIndex& index, int role) const {
  // A row past the record count yields nothing, which covers a view that asks before Reset has
  // been called.
  if (!index.isValid() || index.row() >= recs_.Count()) return {};
  // The edit role on the name column returns the name, so an in-place edit starts from the current
  // name.
  const bool text = role == Qt::DisplayRole || (role == Qt::EditRole && index.column() == 0);
  if (!text && !(role == Qt::DecorationRole && index.column() == 0)) return {};
  TSearchRec rec;
  recs_.GetRec(index.row(), rec);
  const bool driveList = recs_.FFullPath().empty();

  if (role == Qt::DecorationRole) {
    // Folders use the folder slot of the base set, and -1 sends ordinary files to the platform's
    // icon for their name.
    const int slot = driveList ? rec.Time : (rec.Attr & platform::faDirectory) ? kFolderSlot : -1;
    // A slot beyond the loaded icon set gives no icon.
    if (slot >= 0) return slot < static_cast<int>(baseIcons_.size()) ? baseIcons_[static_cast<std::size_t>(slot)] : QVariant();
    return platform::FileIcon(platform::ToUtf8(rec.Name));
  }

  const auto attr = static_cast<std::uint32_t>(rec.Attr);
  switch (index.column()) {
    case 0: return FromSystem(rec.Name);
    case 1:
      if (driveList) return FromSystem(DriveSizeText(rec.Size));
      // Folders and volume labels show a blank size.
      return FromSystem(attr & (platform::faDirectory | platform::faVolumeID) ? " " : FileSizeText(RecSize64(rec)));
    case 2: return FromSystem(driveList ? " " : AttributeText(attr));
    case 3: return FromSystem(driveList ? " " : LastWriteText(rec));
  }
  return {};
}

Qt::ItemFlags ListingModel::flags(const QModelIndex& index) const {
  const Qt::ItemFlags base = QAbstractTableModel::flags(index);
  return index.isValid() && index.column() == 0 ? base | Qt::ItemIsEditable : base;
}

void ListingModel::RowChanged(int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); }

QVariant ListingModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const titles[] = {"File Name", "Size", "Attribute", "Last Write Time"};
  return section >= 0 && section < 4 ? QString::fromLatin1(titles[section]) : QVariant();
}

}  // namespace vastrel
