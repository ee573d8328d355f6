game.frame();
undefinedFunctionOfTheGame();
