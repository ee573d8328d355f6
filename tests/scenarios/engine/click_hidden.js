const canvas = ui.find("Canvas");
canvas.visible = false;
ui.click("tabcases");
game.frame();
print("never printed");
