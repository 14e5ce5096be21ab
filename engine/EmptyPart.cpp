// Placeholder source for an engine part that has no code of its own yet.
