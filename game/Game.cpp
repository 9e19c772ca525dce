// The game library's anchor; its code lives in the subsystem folders.
