// A header of the grid layer.
