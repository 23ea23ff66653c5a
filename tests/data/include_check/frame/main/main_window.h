// A header of the floor above.
