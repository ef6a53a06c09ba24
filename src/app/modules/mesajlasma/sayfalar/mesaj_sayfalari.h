#pragma once
// The messages pages of the parent and the teacher, and the parent's page of one conversation.
// They only choose the user, role and conversation and handle the signed-out case; the chat
// list and the chat screen do the rest.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class MesajlasmaController;

// The parent shell's "mesajlar" page root: the conversation list without its own title.
class VeliMesajlarHubView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit VeliMesajlarHubView(QWidget *parent = nullptr);
};

// `AppRoutes::veliMesajlar`: the conversation list with its own title.
class VeliMesajlarView : public QWidget {
    Q_OBJECT
public:
    explicit VeliMesajlarView(QWidget *parent = nullptr);
};

// `AppRoutes::veliMesajDetay`: one conversation by the route's {"sohbet_id": int}; the list otherwise.
class VeliMesajDetayView : public QWidget {
    Q_OBJECT
public:
    explicit VeliMesajDetayView(QWidget *parent = nullptr);
    ~VeliMesajDetayView() override;

    std::optional<qint64> gosterilecekSohbet() const { return m_sohbet; }
    QString tag() const { return m_tag; }
    // The conversation id of route arguments: an integer under "sohbet_id", nothing else.
    static std::optional<qint64> sohbetIdOf(const QVariant &arguments);

private:
    std::optional<qint64> m_sohbet;
    QString m_tag;
};

// The teacher's messages page (`AppRoutes::ogretmenMesajlar` and the teacher shell's messages page).
class OgretmenMesajlarView : public QWidget {
    Q_OBJECT
public:
    // `baslikGoster`: the list draws its own title band (the stand-alone route).
    explicit OgretmenMesajlarView(bool baslikGoster = true, QWidget *parent = nullptr);
};
