/*
 * Registers the finance controllers, one function per page group, and separately hooks header
 * actions into the shell's table. The two halves meet through the registry: an action holds no
 * controller but looks its own up by type when it is needed. This matters because the home binding
 * runs `sayfalar()` without registering a finance controller first.
 */
#include "app/modules/kres/bindings/kres_finans_sayfa_binding.h"

#include "app/modules/kres/controllers/kres_burs_controller.h"
#include "app/modules/kres/controllers/kres_finans_rapor_controller.h"
#include "app/modules/kres/controllers/kres_gelir_controller.h"
#include "app/modules/kres/controllers/kres_gider_controller.h"
#include "app/modules/kres/controllers/kres_harcama_controller.h"
#include "app/modules/kres/controllers/kres_kar_zarar_controller.h"
#include "app/modules/kres/controllers/kres_sozlesme_controller.h"
#include "app/modules/kres/navigation/kres_routes.h"
#include "app/modules/kres/views/finans/kres_finans_kalem_view.h"
#include "app/modules/kres/views/finans/kres_harcama_view.h"
#include "app/core/shell/page_header.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/routes/kres/kres_routes.h"
#include "platform/reactive/di.h"

// Di::put<T>() makes one only when none is registered.
void KresFinansSayfaBinding::gelir() { Di::put<KresGelirController>(); }
void KresFinansSayfaBinding::gider() { Di::put<KresGiderController>(); }
void KresFinansSayfaBinding::harcama() { Di::put<KresHarcamaController>(); }
void KresFinansSayfaBinding::sozlesme() { Di::put<KresSozlesmeController>(); }
void KresFinansSayfaBinding::burs() { Di::put<KresBursController>(); }
void KresFinansSayfaBinding::karZarar() { Di::put<KresKarZararController>(); }
void KresFinansSayfaBinding::finansRapor() { Di::put<KresFinansRaporController>(); }

namespace {
// The clipboard button of the income and expense pages in the shell's header.
template<class C>
QList<HeaderAction> csvEylemi()
{
    // The lookup happens when the button is pressed, not when the list is built, so the lambda
    // captures nothing and keeps no controller alive. With no controller registered a press does
    // nothing.
    return {HeaderAction::icon(Lucide::copy, QStringLiteral("CSV Kopyala"), [] {
        if (auto c = Di::findShared<C>()) KresFinansKalemView::csvKopyala(*c);
    })};
}
} // namespace

void KresFinansSayfaBinding::sayfalar()
{
    // A reference is needed here: a copy of the table would take the actions and be thrown away on
    // return.
    ShellTable &t = KresRoutes::table();
    // The address of the function is handed over, not a finished list, so the table can ask for
    // the actions later.
    t.setActions(AppRoutes::kresGelir, &csvEylemi<KresGelirController>);
    t.setActions(AppRoutes::kresGider, &csvEylemi<KresGiderController>);
    t.setActions(AppRoutes::kresHarcama, [] {
        // This action is a factory for a widget rather than an icon button, because the sort
        // button is built from the controller itself. The factory returns null when the purchases
        // controller is not registered.
        return QList<HeaderAction>{HeaderAction([](QWidget *parent) -> QWidget * {
            auto c = Di::findShared<KresHarcamaController>();
            return c ? KresHarcamaView::siralamaDugmesi(c, parent) : nullptr;
        })};
    });
}
