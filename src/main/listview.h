// The list view of the main window: a tree view without branches that tells whether an
// in-place edit is open.
#pragma once

#include <QTreeView>

namespace vastrel {

class TListView : public QTreeView {
 public:
  using QTreeView::QTreeView;
  bool Editing() const { return state() == EditingState; }
};

}  // namespace vastrel
