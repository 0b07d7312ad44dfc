// The main window's controls and menus, as designed.
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "main/errorbox.h"
#include "main/fonts.h"
#include "main/frame.h"
#include "main/listingmodel.h"
#include "main/listview.h"

namespace vastrel {
namespace {

// Creates a label at a fixed position inside its parent and sizes it to its text. The parent owns
// the label.
QLabel* PlaceLabel(QWidget* parent, const QString& text, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->move(x, y);
  label->adjustSize();
  return label;
}

// Creates a line edit with fixed geometry. The height defaults to 24 pixels.
QLineEdit* PlaceEdit(QWidget* parent, int x, int y, int w, int h = 24) {
  auto* edit = new QLineEdit(parent);
  edit->setGeometry(x, y, w, h);
  return edit;
}

// A tooltip is set only when the hint is not empty; Button15 passes an empty hint and gets none.
QPushButton* PlaceButton(QWidget* parent, const QString& caption, const QString& hint, int x, int y, int w, int h) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(x, y, w, h);
  if (!hint.isEmpty()) button->setToolTip(hint);
  return button;
}

// Describes one menu row. The name becomes the QAction's object name, which Action() later looks
// up. A null shortcut means the action gets no key binding, even where the caption text names a
// key.
struct Item {
  const char* name;  // nullptr: a separator
  const char* caption;
  const char* shortcut;
};

// The actions are parented to the owner rather than the menu, so findChild on the form finds every
// one of them. An item with a null name adds a separator instead.
void AddItems(QWidget* owner, QMenu* menu, std::initializer_list<Item> items) {
  for (const Item& item : items) {
    if (item.name == nullptr) {
      menu->addSeparator();
      continue;
    }
    auto* action = new QAction(QString::fromUtf8(item.caption), owner);
    action->setObjectName(QString::fromLatin1(item.name));
    if (item.shortcut != nullptr) action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
    menu->addAction(action);
  }
}

// A menu row whose null name turns it into a separator.
constexpr Item kSeparator{nullptr, nullptr, nullptr};

}  // namespace

// Builds the main window's widget tree. The model is created here over *FRecs, so FRecs must
// already exist, and everything that touches ListView1 or FModel depends on this running first.
void TFrameForm::BuildLayout() {
  setWindowTitle(QString::fromUtf8(kCaption));
  const QFont formFont = DesignFont();
  setFont(formFont);

  auto* client = new QWidget(this);
  auto* clientLayout = new QVBoxLayout(client);
  clientLayout->setContentsMargins(0, 0, 0, 0);
  clientLayout->setSpacing(0);
  setCentralWidget(client);

  // The panes cannot be collapsed to zero width. The handle is 3 pixels wide.
  Splitter1 = new QSplitter(Qt::Horizontal, client);
  Splitter1->setHandleWidth(3);
  Splitter1->setChildrenCollapsible(false);
  clientLayout->addWidget(Splitter1);

  // The left pane: the list above the shortcut-target bar.
  Panel1 = new QWidget(Splitter1);
  auto* leftLayout = new QVBoxLayout(Panel1);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->setSpacing(0);
  ListView1 = new TListView(Panel1);
  ListView1->setFont(formFont);
  ListView1->setRootIsDecorated(false);
  ListView1->setUniformRowHeights(true);
  ListView1->setItemsExpandable(false);
  ListView1->setAllColumnsShowFocus(true);
  // Whole rows are selected, several at a time, and the cells never open an editor.
  ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Context-menu requests are raised as signals; BuildMenus connects them to PopupMenu1.
  ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
  // The model is given a reference to FRecs, so the rows always reflect whatever FRecs currently
  // holds.
  FModel = new ListingModel(*FRecs, this);
  ListView1->setModel(FModel);
  ListView1->header()->setStretchLastSection(false);
  // These design widths match kColumnDesign in frame_settings.cpp, which Q1Click uses to restore
  // them.
  for (const auto& [column, width] : {std::pair{0, 150}, {1, 70}, {2, 60}, {3, 170}})
    ListView1->header()->resizeSection(column, width);
  leftLayout->addWidget(ListView1);

  // The bar under the list has a fixed height of 36 pixels, and its children are placed at
  // absolute coordinates.
  Panel3 = new QWidget(Panel1);
  Panel3->setFixedHeight(36);
  Label9 = PlaceLabel(Panel3, QStringLiteral("ｼｮｰﾄｶｯﾄの作成先 : "), 6, 12);
  ComboBox1 = new QComboBox(Panel3);
  ComboBox1->setEditable(true);
  ComboBox1->setGeometry(160, 8, 209, std::min(ComboBox1->sizeHint().height(), 26));
  // The order of the first ten entries must follow kCsidls, because BuildShortcutTargets removes
  // entries by index for folders that come back empty. The final empty entry pairs with the empty
  // string appended to FShortcutDirs.
  for (const char* text : {"ﾃﾞｽｸﾄｯﾌﾟ", "ﾃﾞｽｸﾄｯﾌﾟ(全ﾕｰｻﾞｰ)", "ｽﾀｰﾄﾒﾆｭｰ", "ｽﾀｰﾄﾒﾆｭｰ(全ﾕｰｻﾞｰ)", "ｽﾀｰﾄｱｯﾌﾟ",
                           "ｽﾀｰﾄｱｯﾌﾟ(全ﾕｰｻﾞｰ)", "ﾏｲﾄﾞｷｭﾒﾝﾄ", "ﾌﾟﾛｸﾞﾗﾑ", "ﾌﾟﾛｸﾞﾗﾑ(全ﾕｰｻﾞｰ)", "Windows", ""})
    ComboBox1->addItem(QString::fromUtf8(text));
  Button11 = PlaceButton(Panel3, QStringLiteral("Disp"), QStringLiteral("ｼｮｰﾄｶｯﾄの作成先のﾃﾞｨﾚｸﾄﾘを表示する。"), 376, 7, 41, 23);
  Button10 = PlaceButton(Panel3, QStringLiteral("="), QStringLiteral("現在表示中のﾃﾞｨﾚｸﾄﾘをｼｮｰﾄｶｯﾄの作成先とする。"), 428, 7, 28, 23);
  // Only the "=" button gets the smaller 9-point font.
  QFont small = Button10->font();
  small.setPointSize(9);
  Button10->setFont(small);
  leftLayout->addWidget(Panel3);

  // The details panel.
  Panel2 = new QWidget(Splitter1);
  // Panel2 has no layout, so every control below is placed by pixel coordinates. Right-clicking
  // anywhere on the panel opens the same popup as the list.
  Panel2->setContextMenuPolicy(Qt::CustomContextMenu);
  PlaceLabel(Panel2, QStringLiteral("File Name"), 16, 10);
  Edit1 = PlaceEdit(Panel2, 16, 32, 169);
  Button1 = PlaceButton(Panel2, QStringLiteral("Set"), QStringLiteral("名前の変更"), 194, 34, 39, 20);
  PlaceLabel(Panel2, QStringLiteral("Size"), 16, 64);
  Edit6 = PlaceEdit(Panel2, 16, 84, 169);
  PlaceLabel(Panel2, QStringLiteral("Bytes"), 194, 88);
  PlaceLabel(Panel2, QStringLiteral("Attribute (ARHS)"), 16, 120);
  Edit2 = PlaceEdit(Panel2, 16, 140, 81);
  Button2 = PlaceButton(Panel2, QStringLiteral("Set"), QStringLiteral("属性の変更"), 194, 142, 39, 20);
  PlaceLabel(Panel2, QStringLiteral("Creation Time"), 16, 176);
  Edit3 = PlaceEdit(Panel2, 16, 196, 169);
  Button4 = PlaceButton(Panel2, QStringLiteral("Set"), QStringLiteral("作成時刻の変更"), 194, 198, 39, 20);
  PlaceLabel(Panel2, QStringLiteral("Last Access Time"), 16, 232);
  Edit4 = PlaceEdit(Panel2, 16, 252, 169);
  Button6 = PlaceButton(Panel2, QStringLiteral("Set"), QStringLiteral("ｱｸｾｽ時刻の変更"), 194, 254, 39, 20);
  PlaceLabel(Panel2, QStringLiteral("Last Write Time"), 16, 288);
  Edit5 = PlaceEdit(Panel2, 16, 308, 169);
  Button8 = PlaceButton(Panel2, QStringLiteral("Set"), QStringLiteral("更新時刻の変更"), 194, 310, 39, 20);
  PlaceLabel(Panel2, QStringLiteral("Wild Card"), 16, 344);
  Edit8 = PlaceEdit(Panel2, 16, 366, 89);
  Edit8->setText(QStringLiteral("*.*"));
  Button14 = PlaceButton(Panel2, QStringLiteral("Whereis"), QStringLiteral("ファイルがある場所をさがす。"), 104, 342, 73, 20);
  Button3 = PlaceButton(Panel2, QStringLiteral("Now"), QStringLiteral("各時刻欄に現在時刻を表示します。"), 188, 342, 45, 20);
  Button15 = PlaceButton(Panel2, QStringLiteral("Grep"), QString(), 122, 372, 49, 20);
  Button7 = PlaceButton(Panel2, QStringLiteral("Zero"), QStringLiteral("ｻｲｽﾞが0のﾌｧｲﾙを上記の名前で作ります。"), 184, 372, 49, 20);
  Button13 = PlaceButton(Panel2, QStringLiteral("Focus"), QStringLiteral("左のファイル一覧にフォーカスを当てます。"), 10, 404, 55, 20);
  Button9 = PlaceButton(Panel2, QStringLiteral("Dir"), QStringLiteral("新規ﾃﾞｨﾚｸﾄﾘの作成"), 72, 404, 35, 20);
  Button5 = PlaceButton(Panel2, QStringLiteral("Trash"), QStringLiteral("ｺﾞﾐ箱へ移動"), 114, 404, 53, 20);
  Button12 = PlaceButton(Panel2, QStringLiteral("Delete"), QStringLiteral("削除"), 173, 404, 60, 20);

  // Adding the panels fixes their order in the splitter. The stretch factors give any extra width
  // to the details panel.
  Splitter1->addWidget(Panel1);
  Splitter1->addWidget(Panel2);
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);

  // The status bar: object count, total size, the shown path.
  for (int i = 0; i < 3; ++i) {
    // The three panels show the object count, the total size and the path; FillRows writes their
    // text. Only the path panel stretches.
    StatusPanels[i] = new QLabel(this);
    StatusPanels[i]->setFixedWidth(i == 0 ? 90 : i == 1 ? 80 : 300);
    statusBar()->addWidget(StatusPanels[i], i == 2 ? 1 : 0);
  }
  statusBar()->setSizeGripEnabled(false);

  // The timer is created stopped. ReadMainKeys starts it when the "Clock" key is true, and on each
  // one-second tick Timer1Timer writes the time into the title.
  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, Guarded(this, [this] { Timer1Timer(); }));
}

// Must run after BuildLayout, because it connects ListView1 and Panel2 and finds actions through
// Action().
void TFrameForm::BuildMenus() {
  QMenuBar* bar = menuBar();
  // The key names in these captions are display text only. Those keys are handled in
  // ListView1KeyUp, not by shortcuts.
  AddItems(this, bar->addMenu(QStringLiteral("ファイル(&F)")),
           {{"Open1", "開く(&O)               Enter", nullptr},
            {"N29", "Hexoraで開く     Space", nullptr},
            {"N24", "新規ﾃﾞｨﾚｸﾄﾘの作成", nullptr},
            kSeparator,
            {"N5", "ｶﾚﾝﾄﾃﾞｨﾚｸﾄﾘ       C", nullptr},
            {"N11", "ﾜｰｸﾃﾞｨﾚｸﾄﾘ        W", nullptr},
            {"N6", "一つ上のﾃﾞｨﾚｸﾄﾘ   BS", nullptr},
            {"N7", "ﾙｰﾄﾃﾞｨﾚｸﾄﾘ         \\", nullptr},
            {"L1", "ﾄﾞﾗｲﾌﾞ                L", nullptr},
            kSeparator,
            {"Close1", "Vastrelの終了(&X)", nullptr}});
  QMenu* edit = bar->addMenu(QStringLiteral("編集(&E)"));
  edit->setObjectName(QStringLiteral("Edit7"));
  AddItems(this, edit,
           {{"Copy1", "ｺﾋﾟｰ(&C)", "Ctrl+C"},
            {"Paste1", "貼り付け(&P)", "Ctrl+V"},
            {"K1", "ｺﾞﾐ箱へ移動(&K)", "Del"},
            {"Delete1", "削除(&L)", "Shift+Del"},
            {"Rename2", "名前の変更(&R)", nullptr},
            {"S1", "ｼｮｰﾄｶｯﾄの作成(&S)", "Ctrl+S"},
            kSeparator,
            {"A1", "全て選択(&A)", "Ctrl+A"},
            {"N9", "現在時刻", nullptr},
            kSeparator,
            {"F1", "ﾌｫﾝﾄの設定(&F)...", nullptr}});
  QMenu* show = bar->addMenu(QStringLiteral("表示(&V)"));
  show->setObjectName(QStringLiteral("Show1"));
  AddItems(this, show,
           {{"N4", "再表示(&R)", "Ctrl+R"},
            {"N26", "一つ前のﾃﾞｨﾚｸﾄﾘへ", "Ctrl+Z"},
            {"N27", "一つ先のﾃﾞｨﾚｸﾄﾘへ", "Ctrl+Y"},
            kSeparator,
            {"N16161", "16×16 アイコン", nullptr},
            {"N32321", "32×32 アイコン", nullptr},
            kSeparator,
            {"N13", "時刻表示", nullptr}});
  QMenu* option = bar->addMenu(QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"));
  option->setObjectName(QStringLiteral("Option1"));
  AddItems(this, option,
           {{"Q1", "初期状態に戻す(&Q)", "Ctrl+Q"},
            kSeparator,
            {"N32", "ﾌｧｲﾙ名の幅の拡大(&I)", "Ctrl+I"},
            {"D1", "ﾌｧｲﾙ名の幅の縮小(&D)", "Ctrl+D"}});
  QMenu* help = bar->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
  help->setObjectName(QStringLiteral("Help1"));
  AddItems(this, help,
           {{"SearchforHelpOn1", "ﾄﾋﾟｯｸの検索(&H)", "F1"}, {"About1", "ﾊﾞｰｼﾞｮﾝ情報(&A)", nullptr}});

  // The popup repeats menu-bar commands under other object names and without shortcuts, so a key
  // bound in the menu bar is never bound twice.
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  AddItems(this, PopupMenu1,
           {{"Open2", "開く                      Enter", nullptr},
            {"Space1", "Hexoraで開く        Space", nullptr},
            {"N25", "新規ﾃﾞｨﾚｸﾄﾘの作成", nullptr},
            {"N28", "一つ前のﾃﾞｨﾚｸﾄﾘへ   Ctrl+Z", nullptr},
            {"CtrlY1", "一つ先のﾃﾞｨﾚｸﾄﾘへ   Ctrl+Y", nullptr},
            kSeparator,
            {"N14", "ｶﾚﾝﾄﾃﾞｨﾚｸﾄﾘ          C", nullptr},
            {"N15", "ﾜｰｸﾃﾞｨﾚｸﾄﾘ           W", nullptr},
            {"N16", "一つ上のﾃﾞｨﾚｸﾄﾘ     BS", nullptr},
            {"N17", "ﾙｰﾄﾃﾟｨﾚｸﾄﾘ           \\", nullptr},
            {"N18", "ﾄﾞﾗｲﾌﾞ                  L", nullptr},
            kSeparator,
            {"CtrlC1", "ｺﾋﾟｰ                Ctrl+C", nullptr},
            {"CtrlV1", "貼り付け           Ctrl+V", nullptr},
            {"Del1", "ｺﾞﾐ箱へ移動      Del", nullptr},
            {"ShiftDel1", "削除               Shift+Del", nullptr},
            {"Rename1", "名前の変更", nullptr},
            {"N31", "ｼｮｰﾄｶｯﾄの作成  Ctrl+S", nullptr},
            kSeparator,
            {"CtrlA1", "全て選択          Ctrl+A", nullptr},
            {"CtrlR1", "再表示            Ctrl+R", nullptr},
            {"F11", "ﾄﾋﾟｯｸの検索      F1", nullptr},
            {"About2", "ﾊﾞｰｼﾞｮﾝ情報", nullptr},
            kSeparator,
            {"N23", "ｷｬﾝｾﾙ", nullptr}});
  // The position arrives in the coordinates of the widget given here. For the list that is its
  // viewport, where a scroll area reports context-menu positions, so it is mapped from there to
  // the screen.
  auto popup = [this](QWidget* source) {
    return [this, source](const QPoint& at) { PopupMenu1->popup(source->mapToGlobal(at)); };
  };
  connect(ListView1, &QWidget::customContextMenuRequested, this, popup(ListView1->viewport()));
  connect(Panel2, &QWidget::customContextMenuRequested, this, popup(Panel2));

  // Show1Click keeps the checked state of these three items current.
  for (const char* name : {"N16161", "N32321", "N13"}) Action(name)->setCheckable(true);
}

// Looks an action up by object name among the form's children and returns null when the name is
// unknown. Callers use the result directly, so a name must match one given in BuildMenus.
QAction* TFrameForm::Action(const char* name) const { return findChild<QAction*>(QString::fromLatin1(name)); }

}  // namespace vastrel
