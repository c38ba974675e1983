#pragma once

#include "data_file_result.h"
#include "dialogs.h"
#include "dump_keys.h"
#include "dump_text.h"
#include "gateway_link.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class DumpView;
struct DeviceContext;
struct OperationResult;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QTabWidget;
class TAboutBox;
class TLBar;

// The main window: the connection, the ROM list, the operation buttons and fields, three tab
// pages of dump views, and the status line.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // What the window works with, supplied by main() or by a test.
    struct Environment {
        Dialogs &dialogs;
        PortFactory portFactory;
        Pauser &pauser;
        QStringList portNames; // the entries of the port list
        QStringList pictureFolders; // where to look for the connection picture, in order
    };

    explicit TForm1(Environment environment, QWidget *parent = nullptr);
    ~TForm1() override;

    // Program state
    QString ChipName;
    int DataMemorySize = 512;
    int ScratchpadSize = 32;
    std::array<std::uint8_t, 8> SelectedRom{};
    int FoundCount = 0;
    QString CurrentFileName;

    // Controls, by the names the program has always used
    QFrame *Panel1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button5 = nullptr;
    QPushButton *Button6 = nullptr;
    QPushButton *Button7 = nullptr;
    QPushButton *Button8 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QLabel *Image1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QLineEdit *Edit6 = nullptr;
    QLineEdit *Edit7 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Label12 = nullptr;
    QTableWidget *StringGrid1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    std::array<DumpView *, 6> RichEdit{}; // RichEdit1 to RichEdit6 at indices 0 to 5
    QFrame *Panel2 = nullptr;
    QLabel *StaticText1 = nullptr;
    QMenu *File1 = nullptr;
    QAction *Open1 = nullptr;
    QAction *Save1 = nullptr;
    QAction *Saveas1 = nullptr;
    QAction *Exit1 = nullptr;
    QMenu *Help1 = nullptr;
    QAction *About1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Select1 = nullptr;
    TAboutBox *AboutBox = nullptr;

    [[nodiscard]] GatewayLink &link() { return m_link; }
    [[nodiscard]] DumpText &dataMemory(int page) { return *m_dumps[page]; }
    [[nodiscard]] DumpText &scratchpad(int page) { return *m_dumps[page + 3]; }
    // The data memory and scratchpad views of the selected tab.
    [[nodiscard]] DumpText &currentDataMemory();
    [[nodiscard]] DumpText &currentScratchpad();
    // The progress window of the running operation, if any.
    [[nodiscard]] TLBar *progressWindow() const { return m_progress.get(); }

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void ComboBox1Change();
    void Select1Click();
    void Open1Click();
    void Save1Click();
    void Saveas1Click();
    void Exit1Click();
    void About1Click();

    void ConnectGateway();
    void DisconnectGateway();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void buildPages();
    void setConnectedButtons(bool connected);
    void FillDataMemoryViews();
    void FillScratchpadViews();
    void loadConnectionPicture();

    void showProgress();
    void hideProgress();
    void runDeviceOperation(const std::function<OperationResult(const DeviceContext &)> &operation,
                            const QString &completionText);
    void finishOperation(const OperationResult &result, const QString &completionText);
    void writeDataMemoryFile(DataFileKind kind);
    void setDataMemoryViewsVisible(bool visible);

    Environment m_env;
    GatewayLink m_link;
    DumpKeyHandler m_keys;
    std::array<std::unique_ptr<DumpText>, 6> m_dumps;
    std::unique_ptr<TLBar> m_progress;
};

// Where the connection picture may be: the working directory first, then beside the program,
// then the installed data folder, so that the installed program finds it from any folder.
[[nodiscard]] QStringList defaultPictureFolders();
