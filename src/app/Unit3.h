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

    QFrame *Panel1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    LinkLabel *Label5;
    QLabel *Label6;
    LinkLabel *Label7;
    QLabel *Label8;
    QLabel *Label9;
    LinkLabel *Label10;
    QLabel *Label11;
    QLabel *NoticeLabel;
    QPushButton *OKButton;

    // Opens a link through the desktop; tests replace it to see what would open.
    std::function<void(const QUrl &)> openUrl;

private slots:
    void OKButtonClick();

protected:
    void reject() override;
};
