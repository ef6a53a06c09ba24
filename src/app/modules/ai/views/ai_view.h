#pragma once
// The assistant's chat screen: header with the active provider and model, the conversation
// (or the key-required state), suggestion chips before the first question, and the composer.
// Its controller is registered under "kurum_ai" and ends with the route.
#include <QPointer>
#include <QWidget>

#include <memory>

class AiController;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class AppActionButton;

class AiView : public QWidget {
    Q_OBJECT
public:
    explicit AiView(QWidget *parent = nullptr);
    ~AiView() override;

    AiController &controller() const { return *m_c; }
    QPlainTextEdit *composerField() const { return m_field; }
    // Whether the conversation (true) or the key-required state (false) is shown.
    bool showsConversation() const;
    // The conversation's rows as shown: "user|text", "assistant|text", "error|text", "typing".
    QStringList shownRows() const;
    // Opens the settings screen and reads the settings again when it closes.
    void openSettings();

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QWidget *buildHeader();
    QWidget *buildComposer();
    void syncRows();
    void scrollToEnd();
    void fitBubbles();

    std::shared_ptr<AiController> m_c;
    QStackedWidget *m_body = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QWidget *m_typing = nullptr;
    QWidget *m_suggestions = nullptr;
    QPlainTextEdit *m_field = nullptr;
    AppActionButton *m_send = nullptr;
    qsizetype m_built = 0;
    QStringList m_shown;
};
