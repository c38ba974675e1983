#pragma once

#include "layout.h"

#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <memory>

class DataInspector;
class Dialogs;
class DumpView;
class QAction;
class QMenu;
class QMenuBar;
class QSettings;
class StructurePanel;
class TabDocuments;
struct TabViews;

// The current page's data memory as the named fields of a layout, and the bytes at the caret
// as the usual types: a window of its own beside the main window, with the structure panel and
// the data inspector side by side. It follows the page that is shown and its caret; choosing a
// field selects its bytes in the dump, and the fields are shaded there; an edit in either part
// writes its bytes into the dump as one undoable step ("Set serial"). The layout chosen for a
// page is remembered for its file, and comes back when that file is shown again.
class StructureWindow : public QWidget {
    Q_OBJECT

public:
    // The settings keep the layouts of the files between runs (null: for this run only).
    StructureWindow(QWidget &mainWindow, Dialogs &dialogs, TabDocuments &documents,
                    QSettings *settings);
    ~StructureWindow() override;

    // The View menu, added to the main window's menu bar before `before`.
    QMenu *addViewMenu(QMenuBar &menuBar, QAction *before);

    // View ▸ Structure…: asks for a layout file for the current page and shows it.
    void chooseLayout();
    // Reads the layout for the current page and shows it; false, with the reason shown, when it
    // is refused.
    bool useLayout(const QString &fileName);
    // View ▸ Data Inspector: shows the window, the inspector focused.
    void showInspector();
    // The page shown, its file or its caret changed.
    void followCurrentTab();

    [[nodiscard]] StructurePanel &panel() const { return *m_panel; }
    [[nodiscard]] DataInspector &inspector() const { return *m_inspector; }
    [[nodiscard]] const Layout *layout() const { return m_layout.get(); }

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void retranslate();
    void bind(TabViews &tab);
    void refresh();
    void refreshInspector();
    void chooseField(int index);
    void editField(int index, const QString &text);
    void writeBytes(int address, const QByteArray &bytes, const QString &what);
    [[nodiscard]] QString pageKey() const;
    void rememberLayout(const QString &layoutFile);
    [[nodiscard]] QString rememberedLayout() const;
    void shadeFields();
    // The inspector's bytes underlined in the page's dump while the window is shown.
    void showInspectedBytes();
    // Shown and focused, over the main window, the keyboard in `focus`.
    void bringUp(QWidget *focus);

    QWidget &m_mainWindow;
    Dialogs &m_dialogs;
    TabDocuments &m_documents;
    QSettings *m_settings;
    StructurePanel *m_panel = nullptr;
    DataInspector *m_inspector = nullptr;
    QMenu *m_viewMenu = nullptr;
    QAction *m_structureAction = nullptr;
    QAction *m_inspectorAction = nullptr;
    std::shared_ptr<const Layout> m_layout;
    TabViews *m_tab = nullptr;
    QPointer<DumpView> m_inspectedView; // the dump the inspector's bytes are underlined in
    QString m_boundKey; // the page's file (or its number) the layout was chosen for
    QHash<QString, QString> m_layouts; // page key → layout file, for this run
    QMetaObject::Connection m_textConnection;
    QMetaObject::Connection m_caretConnection;
};
