#pragma once

#include <QDialog>
#include <QLabel>
#include <QUrl>

class QFrame;
class QPushButton;

// A label that opens a web address when clicked and shows the pointing hand once the mouse has
// moved over it.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    LinkLabel(const QString &text, QUrl url, bool underlined, QWidget *parent);
    [[nodiscard]] QUrl url() const { return m_url; }

signals:
    void clicked(const QUrl &url);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QUrl m_url;
};

// The About dialog: what the program is for, its version, and three links. Not modal; one
// instance for the whole run, hidden by OK or Enter and shown again by Help > About.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);

    QFrame *Panel1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    LinkLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    LinkLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    LinkLabel *Label10 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *NoticeLabel = nullptr;
    QPushButton *OKButton = nullptr;

    // Opens a link through the desktop; tests replace it to see what would open.
    std::function<void(const QUrl &)> openUrl;

private slots:
    void OKButtonClick();

protected:
    void reject() override;
};
