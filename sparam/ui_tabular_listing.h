#pragma once

#include <array>
#include <memory>

#include "sparam/analyser_views.h"
#include "sparam/tabular_listing.h"

namespace rafton::platform {
class FlexGrid;
}

namespace rafton::sparam {

// Sets up grdTabular once, as the analyser window's start places it: two
// frozen heading rows and the frequency column, white, display only.
void SetUpTabularGrid(rafton::platform::FlexGrid& grid);

// Puts a listing onto the grid: its shape, every cell (texts, colours, bold;
// cells the listing left blank are blank and white, whatever an earlier
// listing put there), every column centred, the borders of an earlier listing
// removed and the separator lines drawn, the columns as wide as their texts.
// The grid keeps the listing and makes each data cell's text from it when the
// cell first shows.
void WriteTabularListing(rafton::platform::FlexGrid& grid, std::shared_ptr<const TabularListing> listing);

// The analyser's ListTabular: builds the listing of the run and writes it; a
// failure shows its coded box in developer mode. Gives the listing's outcome
// (its red status, or the status procedure to run at the normal end).
DisplayOutcome ListTabular(const DisplayRun& run, rafton::platform::FlexGrid& grid,
                           const std::array<long, NumDataSets + 1>& dataSetColor);

}  // namespace rafton::sparam
