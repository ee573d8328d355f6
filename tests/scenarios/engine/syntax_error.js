game.frame(;
