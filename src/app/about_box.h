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
// instance for the whole run, hidden by OK, Enter or Escape and shown again by Help > About.
class AboutBox : public QDialog {
    Q_OBJECT

public:
    explicit AboutBox(QWidget *parent = nullptr);

    QFrame *frame = nullptr;
    // What the program is for, in four lines, the last one ending in the gateway's link.
    QLabel *purposeLine1 = nullptr;
    QLabel *purposeLine2 = nullptr;
    QLabel *purposeLine3 = nullptr;
    QLabel *purposeLine4 = nullptr;
    LinkLabel *gatewayLink = nullptr;
    QLabel *authorLabel = nullptr;
    LinkLabel *makerLink = nullptr;
    // Where to ask about the program: two lines and the messenger bot's link.
    QLabel *consultationLine1 = nullptr;
    QLabel *consultationLine2 = nullptr;
    LinkLabel *botLink = nullptr;
    QLabel *versionLabel = nullptr;
    QLabel *copyrightLabel = nullptr;
    QPushButton *okButton = nullptr;

    // Opens a link through the desktop; tests replace it to see what would open.
    std::function<void(const QUrl &)> openUrl;
};
