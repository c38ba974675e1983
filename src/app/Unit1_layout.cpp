// The main window's controls, placed where the program has always placed them.
#include "Unit1.h"

#include "dump_view.h"
#include "window_fonts.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

QPushButton *button(const QString &caption, QRect geometry, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setGeometry(geometry);
    return b;
}

// The window's own font is already size 8 and child widgets inherit it, so just the other sizes
// need a font of their own. adjustSize comes last because it measures the text in the font set by
// then.
QLabel *label(const QString &text, QPoint position, int pointSize, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    if (pointSize != 8)
        l->setFont(formFont(pointSize));
    l->move(position);
    l->adjustSize();
    return l;
}

QLineEdit *edit(const QString &text, QRect geometry, bool readOnly, const QString &accessibleName,
                QWidget *parent)
{
    auto *e = new QLineEdit(text, parent);
    e->setGeometry(geometry);
    e->setReadOnly(readOnly);
    e->setAccessibleName(accessibleName);
    return e;
}

} // namespace

void TForm1::buildControls()
{
    // Set before the labels are made: label() sizes them at once, from the font they inherit here.
    setFont(formFont(8));
    auto *client = new QWidget(this);
    setCentralWidget(client);

    // The two panels stack: this one covers rows 0 to 520, and Panel2 starts at 520 with height
    // 25, which gives the client height of 545 set at the end. If one height changes, the others
    // must follow.
    Panel1 = new QFrame(client);
    Panel1->setGeometry(0, 0, 401, 521);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);

    Button3 = button(QStringLiteral("Connect"), {8, 8, 73, 25}, Panel1);
    Button4 = button(QStringLiteral("Disconnect"), {80, 8, 73, 25}, Panel1);

    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setGeometry(160, 8, 81, 24);
    ComboBox1->setFont(formFont(10));
    ComboBox1->setEditable(true);
    // Without NoInsert, Enter in the editable box would add the typed text to the list. This way
    // the list keeps just the names from m_env.portNames, while another port can still be typed.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems(m_env.portNames);
    // Index -1 means no current item, so with an empty name list the box starts blank.
    ComboBox1->setCurrentIndex(m_env.portNames.isEmpty() ? -1 : 0);
    ComboBox1->setAccessibleName(QStringLiteral("Port"));

    Image1 = new QLabel(Panel1);
    Image1->setGeometry(248, 8, 145, 67);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setAccessibleName(QStringLiteral("Connection diagram"));

    Button5 = button(QStringLiteral("Scan 1-Wire Network"), {8, 40, 145, 25}, Panel1);
    Edit1 =
        edit(QStringLiteral("DS24B33"), {160, 40, 81, 24}, true, QStringLiteral("Chip"), Panel1);
    Edit1->setFont(formFont(10));

    Label1 = label(QStringLiteral("Founded:"), {18, 82}, 10, Panel1);
    Edit2 = edit(QStringLiteral("0"), {80, 80, 49, 21}, true, QStringLiteral("Founded"), Panel1);
    Label2 = label(QStringLiteral("Selected:"), {156, 82}, 10, Panel1);
    Edit3 = edit(QStringLiteral("FF FF FF FF FF FF FF FF "), {216, 80, 177, 22}, true,
                 QStringLiteral("Selected"), Panel1);
    Edit3->setFont(fixedFont(8));
    // Changes go to a copy of the palette and show only once setPalette hands it back. The
    // background is read from the same palette's tooltip colour rather than fixed here.
    QPalette selectedPalette = Edit3->palette();
    selectedPalette.setColor(QPalette::Text, Qt::red);
    selectedPalette.setColor(QPalette::Base, selectedPalette.color(QPalette::ToolTipBase));
    Edit3->setPalette(selectedPalette);

    // Neighbouring buttons overlap by one pixel: the upper row ends at 110 + 21 = 131 while the
    // lower starts at 130, and the left column ends at 8 + 113 = 121 while the next starts at 120.
    Button1 = button(QStringLiteral("Read Data Memory"), {8, 110, 113, 21}, Panel1);
    Button2 = button(QStringLiteral("Write Data Memory"), {8, 130, 113, 21}, Panel1);
    Button6 = button(QStringLiteral("Read Scratchpad"), {120, 110, 105, 21}, Panel1);
    Button7 = button(QStringLiteral("Write Scratchpad"), {120, 130, 105, 21}, Panel1);
    Button8 = button(QStringLiteral("Copy Scratchpad to Memory"), {8, 154, 217, 21}, Panel1);

    Label5 = label(QStringLiteral("TA1"), {240, 112}, 8, Panel1);
    Edit4 = edit(QStringLiteral("00"), {264, 108, 41, 21}, false, QStringLiteral("TA1"), Panel1);
    Label8 = label(QStringLiteral("TA2"), {240, 136}, 8, Panel1);
    Edit5 = edit(QStringLiteral("00"), {264, 132, 41, 21}, false, QStringLiteral("TA2"), Panel1);
    Label11 = label(QStringLiteral("E/S"), {320, 112}, 8, Panel1);
    Edit6 = edit(QStringLiteral("00"), {344, 108, 41, 21}, true, QStringLiteral("E/S"), Panel1);
    Label12 = label(QStringLiteral("Test"), {320, 136}, 8, Panel1);
    Edit7 = edit(QStringLiteral("00"), {344, 132, 41, 21}, true, QStringLiteral("Test"), Panel1);

    StringGrid1 = new QTableWidget(1, 2, Panel1);
    StringGrid1->setGeometry(1, 184, 399, 73);
    StringGrid1->setFont(fixedFont(10));
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("Index"), QStringLiteral("ROM Number")});
    StringGrid1->horizontalHeader()->setFont(fixedFont(10));
    StringGrid1->horizontalHeader()->setMinimumSectionSize(10);
    // The columns take 77 + 290 = 367 of the grid's 399 pixels, which leaves 32 for the vertical
    // scroll bar and the frame. Wider columns would be cut off, since the horizontal bar is
    // switched off.
    StringGrid1->setColumnWidth(0, 77);
    StringGrid1->setColumnWidth(1, 290);
    StringGrid1->horizontalHeader()->setFixedHeight(19);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(18);
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // With this policy a right click makes the grid emit customContextMenuRequested, which
    // buildMenus turns into the popup. Other policies do not send that signal.
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    StringGrid1->setAccessibleName(QStringLiteral("ROM list"));

    buildPages();

    Panel2 = new QFrame(client);
    Panel2->setGeometry(0, 520, 401, 25);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    StaticText1 = new QLabel(Panel2);
    StaticText1->setGeometry(4, 4, 393, 17);
    StaticText1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StaticText1->setAccessibleName(QStringLiteral("Status"));

    // Sized to the visible controls, as the window always was.
    client->setFixedSize(401, 545);
}

// Each page pairs two dumps three apart: page index 1 shows m_dumps[1] as its memory and
// m_dumps[4] as its scratchpad, kept in RichEdit[1] and RichEdit[4] under the object names
// RichEdit2 and RichEdit5. All six pointers are dereferenced here, so they must be set beforehand,
// and Panel1 must exist.
void TForm1::buildPages()
{
    PageControl1 = new QTabWidget(Panel1);
    PageControl1->setGeometry(0, 264, 401, 257);
    for (int page = 0; page < 3; ++page) {
        // Made without a parent because addTab moves the sheet into the tab widget, which then
        // owns it.
        auto *sheet = new QWidget;
        const QString pageName = QStringLiteral("Page %1").arg(page + 1);
        sheet->setObjectName(QStringLiteral("TabSheet%1").arg(page + 1));
        PageControl1->addTab(sheet, pageName);

        label(QStringLiteral("EEPROM Data Memory:"), {0, 0}, 8, sheet);
        auto *data = new DumpView(*m_dumps[page], m_keys, sheet);
        data->setGeometry(0, 16, 393, 113);
        data->setAccessibleName(pageName + QStringLiteral(" EEPROM Data Memory"));
        data->setObjectName(QStringLiteral("RichEdit%1").arg(page + 1));
        RichEdit[page] = data;

        label(QStringLiteral("Scratchpad:"), {0, 136}, 8, sheet);
        auto *scratch = new DumpView(*m_dumps[page + 3], m_keys, sheet);
        scratch->setGeometry(0, 152, 393, 73);
        scratch->setAccessibleName(pageName + QStringLiteral(" Scratchpad"));
        scratch->setObjectName(QStringLiteral("RichEdit%1").arg(page + 4));
        RichEdit[page + 3] = scratch;
    }
    PageControl1->setCurrentIndex(0);
}

// Must run after buildControls, because the popup is connected to StringGrid1.
void TForm1::buildMenus()
{
    File1 = menuBar()->addMenu(QStringLiteral("File"));
    Open1 = File1->addAction(QStringLiteral("Open Data Memory..."), this, &TForm1::Open1Click);
    Save1 = File1->addAction(QStringLiteral("Save Data Memory"), this, &TForm1::Save1Click);
    Saveas1 =
        File1->addAction(QStringLiteral("Save Data Memory as..."), this, &TForm1::Saveas1Click);
    File1->addSeparator();
    Exit1 = File1->addAction(QStringLiteral("Exit"), this, &TForm1::Exit1Click);

    Help1 = menuBar()->addMenu(QStringLiteral("Help"));
    About1 = Help1->addAction(QStringLiteral("About"), this, &TForm1::About1Click);

    PopupMenu1 = new QMenu(this);
    Select1 = PopupMenu1->addAction(QStringLiteral("Select ROM"), this, &TForm1::Select1Click);
    connect(StringGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) {
                // The position arrives in viewport coordinates, as for any scroll area, so the
                // viewport does the mapping; mapping through the grid itself would open the menu
                // too high by the header's height. popup returns at once, and the choice arrives
                // later through Select1Click.
                PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(position));
            });
}
