#pragma once
// The one line editor of a painted list, laid over the field being edited. It follows its field
// when the rows move and closes when the field goes, on Enter, Escape or when focus leaves it;
// what is typed goes to `edited` at once (the row paints it from there when closed).
#include <QLineEdit>
#include <QObject>

#include <functional>

class AppListView;

class AppRowEditor : public QObject {
public:
    struct Field {
        QString text;
        QString hint;            // the placeholder
        QString name;            // the accessible name
        int maxLength = 0;       // 0: no limit
        std::function<QRect()> place;   // the field now (viewport coordinates), empty when gone
        std::function<void(const QString &)> edited;
    };

    explicit AppRowEditor(AppListView *list);

    void open(Field field);
    void close();
    // Moves to the field's place again, or closes when it is gone.
    void follow();
    bool isOpen() const;
    QLineEdit *editor() const { return m_edit; }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    AppListView *m_list;
    QLineEdit *m_edit;
    Field m_field;
};
