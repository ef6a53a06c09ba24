#pragma once
// The text of a field, owned by the page that reads it. Fields bind to it both ways and
// never delete it. A text the field starts with (a record's title to edit) comes without the
// characters that change the direction of text, so it reads as what it is.
#include "platform/system/safe_file_name.h"

#include <QObject>
#include <QString>

class TextEditingController : public QObject {
    Q_OBJECT
public:
    explicit TextEditingController(const QString &text = {}, QObject *parent = nullptr)
        : QObject(parent), m_text(withoutDirectionMarks(text)) {}

    QString text() const { return m_text; }
    void setText(const QString &text)
    {
        if (text == m_text) return;
        m_text = text;
        Q_EMIT textChanged(m_text);
    }
    void clear() { setText(QString()); }

Q_SIGNALS:
    void textChanged(const QString &text);

private:
    QString m_text;
};
