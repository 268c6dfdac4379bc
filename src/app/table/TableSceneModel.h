#pragma once

#ifndef Q_MOC_RUN
#include "application/coach/contract/OxaElement.h"
#include "application/table/StableGameState.h"
#include "application/table/TableSceneBuilder.h"
#endif

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The coach elements the scene offers (`TableSceneOxaElements`), by id, each as
// `OxaElementJson` writes it. The views register what they draw under these ids, so the coach
// sees the table the elements describe and nothing else.
using TableElementsJson = std::map<std::string, Json>;

// The scene behind one `TableView`: rebuilt when the table state or its presentation changes,
// only re-fitted when the view's size changes (the same result as building it on every draw,
// without the work). Every screen with a table owns one: the replay, the drill, the lesson and
// practice play. Main thread only.
class TableSceneModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A table scene belongs to its screen's view model.")
    // What does not depend on the fitted size (see `tableSceneJson`).
    Q_PROPERTY(QVariant scene READ scene NOTIFY sceneChanged)
    // The variant chosen for the view's size with its placement (see `tableLayoutJson`).
    Q_PROPERTY(QVariant layout READ layout NOTIFY layoutChanged)
    // The ids of the scene's coach elements in the order the coach reads them: each seat by
    // number with its stack (the hero's cards after the hero's stack), the shown board, the pot.
    Q_PROPERTY(QStringList elementIDs READ elementIDs NOTIFY sceneChanged)

public:
    explicit TableSceneModel(QObject* parent = nullptr);

    QVariant scene() const { return scene_; }
    QVariant layout() const { return layout_; }
    QStringList elementIDs() const { return elementIDs_; }
    const std::optional<TableScene>& tableScene() const { return tableScene_; }
    // How often the scene was built; a resize never counts.
    int64_t buildCount() const { return buildCount_; }

    // A new state or presentation: the scene is built again and fitted to the last size.
    void show(const StableGameState& state, const TablePresentation& presentation);
    // The view's size changed: only the fitting runs.
    Q_INVOKABLE void resize(double width, double height);

Q_SIGNALS:
    void sceneChanged();
    void layoutChanged();

private:
    void fit();

    std::optional<TableScene> tableScene_;
    TableSceneState sceneState_;
    TableElementsJson elements_;
    QStringList elementIDs_;
    QVariant scene_;
    QVariant layout_;
    std::optional<Json> layoutJson_;
    double width_ = 0;
    double height_ = 0;
    int64_t buildCount_ = 0;
};

// The elements of `TableElementsJson`, read from the scene's element list.
TableElementsJson tableElementsJson(const TableScene& scene, const TableSceneState& state);
TableElementsJson tableElementsJson(const std::vector<OxaElement>& elements);
// The scene's size-independent part for the view: felt, pot (with the keys of the pot's coach
// element), board cards (each with its element's keys), chrome and marker metrics.
Json tableSceneJson(const TableScene& scene, const TableElementsJson& elements);
// The fitted variant for the view: the transform, the board card size, and the seats, bet
// markers and dealer button; each seat carries its coach element's keys, its stack's element
// (`stackElement`) and the hero's cards with theirs.
Json tableLayoutJson(const TableSceneLayout& layout, const TableSceneState& state, const TableElementsJson& elements);
// A card as the card views draw it: {rank: "2"…"10", "J", "Q", "K", "A" or "", suit: "spades",
// "hearts", "diamonds", "clubs" or "", text}.
Json tableCardJson(const Card& card);

} // namespace oxa
