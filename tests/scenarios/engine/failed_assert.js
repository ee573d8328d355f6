game.frame();
assert(false, "the marker saw nothing");
print("never printed");
