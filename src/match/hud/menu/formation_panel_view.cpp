#include "match/hud/menu/formation_panel_view.h"

#pragma clang diagnostic ignored "-Wunused-parameter"

namespace qx::CoreGame::UI::Views {

void FormationPanelView::Init() {
    PATCHABLE();
}

void FormationPanelView::Refresh() {
    PATCHABLE();
}

void FormationPanelView::BindAll() {
    PATCHABLE();
}

void FormationPanelView::Back() {
    PATCHABLE();
}

void FormationPanelView::Save() {
    PATCHABLE();
}

void FormationPanelView::Start() {
    PATCHABLE();
}

}
