<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>Accessibility</name>
    <message>
        <source>Ring %1</source>
        <extracomment>A cell&apos;s description: the ring it belongs to, 1 the outermost, 5 the centre.</extracomment>
        <translation>Anillo %1</translation>
    </message>
    <message>
        <source>Board</source>
        <extracomment>The board&apos;s name, as a screen reader reads it: a table of 10 x 10 cells.</extracomment>
        <translation>Tablero</translation>
    </message>
    <message>
        <source>Ten rows of ten cells in five square rings</source>
        <extracomment>The board&apos;s description, as a screen reader reads it.</extracomment>
        <translation>Diez filas de diez casillas en cinco anillos cuadrados</translation>
    </message>
    <message>
        <source>Column %1</source>
        <extracomment>A column of the board, counted from 1 at the left.</extracomment>
        <translation>Columna %1</translation>
    </message>
    <message>
        <source>Row %1</source>
        <extracomment>A row of the board, counted from 1 at the top.</extracomment>
        <translation>Fila %1</translation>
    </message>
    <message>
        <source>Row %1, column %2: %3</source>
        <extracomment>A cell&apos;s name, as a screen reader reads it and again whenever its colour changes: its row (%1) and column (%2), both from 1 at the top left, and its colour word (%3, as translated under Colours). Order them as your language reads a place in a table.</extracomment>
        <translation>Fila %1, columna %2: %3</translation>
    </message>
    <message>
        <source>On a move button, Space makes its move; the context-menu key or Shift+F10 makes it backwards.</source>
        <extracomment>What a screen reader says of the move buttons, once, as the window first shows: Space makes a button&apos;s move, the context-menu key or Shift+F10 its inverse (what a right press does).</extracomment>
        <translation>En un botón de movimiento, la barra espaciadora hace su movimiento; la tecla de menú contextual o Mayús+F10 hace el inverso.</translation>
    </message>
    <message>
        <source>Below the board</source>
        <extracomment>What a screen reader says after the name of the &quot;Entire Puzzle&quot; button below the board.</extracomment>
        <translation>Debajo del tablero</translation>
    </message>
    <message>
        <source>Above the board</source>
        <extracomment>What a screen reader says after the name of the &quot;Entire Puzzle&quot; button above the board.</extracomment>
        <translation>Encima del tablero</translation>
    </message>
    <message>
        <source>In place: %1 of 100 cells, %2 of 5 rings.</source>
        <extracomment>What a screen reader says after every move: how many of the 100 cells show their ring&apos;s colour (%1), and how many of the five rings are wholly in it (%2). Keep it short: it is heard after each move.</extracomment>
        <translation>En su sitio: %1 de 100 casillas, %2 de 5 anillos.</translation>
    </message>
</context>
<context>
    <name>Colours</name>
    <message>
        <source>Red</source>
        <extracomment>A colour word: shown after a ring header (&quot;First Ring color = Red&quot;) in that colour, and read out in a cell&apos;s name (&quot;Row 3, column 5: Red&quot;).</extracomment>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Blue</source>
        <extracomment>A colour word (palette blue, 0 0 255).</extracomment>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Green</source>
        <extracomment>A colour word (palette green, 0 255 0).</extracomment>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Yellow</source>
        <extracomment>A colour word (palette yellow, 255 255 0).</extracomment>
        <translation>Amarillo</translation>
    </message>
    <message>
        <source>Gray</source>
        <extracomment>A colour word: the colour, not a name (palette grey, 128 128 128).</extracomment>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Magenta</source>
        <extracomment>A colour word (palette magenta, 255 0 255).</extracomment>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Cyan</source>
        <extracomment>A colour word (palette cyan, 0 255 255).</extracomment>
        <translation>Cian</translation>
    </message>
    <message>
        <source>White</source>
        <extracomment>A colour word (palette white, 255 255 255).</extracomment>
        <translation>Blanco</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Tessaloop, a colour puzzle of five concentric rings.</source>
        <extracomment>--help&apos;s first line after the usage.</extracomment>
        <translation>Tessaloop, un puzle de colores de cinco anillos concéntricos.</translation>
    </message>
    <message>
        <source>Start with a mark on every cell that tells its colour by shape (Change &gt; Shapes &gt; Color Marks).</source>
        <extracomment>--help on --color-marks; the menu path as the menus are captioned in your translation.</extracomment>
        <translation>Empezar con una marca en cada casilla que indica su color por su forma (Cambiar &gt; Formas &gt; Marcas de color).</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Mostrar esta ayuda y salir.</translation>
    </message>
    <message>
        <source>Show the program&apos;s version and exit.</source>
        <translation>Mostrar la versión del programa y salir.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <extracomment>A word on the command line that is no option; %1 is that word.</extracomment>
        <translation>Argumento inesperado «%1».</translation>
    </message>
    <message>
        <source>%1: %2 Try &apos;%1 --help&apos;.</source>
        <extracomment>The one line of a command-line mistake: %1 the program&apos;s name, %2 what was wrong (in Qt&apos;s words or the line above).</extracomment>
        <translation>%1: %2 Prueba «%1 --help» para más información.</translation>
    </message>
    <message>
        <source>%1: write error: %2</source>
        <extracomment>The one line when --help&apos;s or --version&apos;s text could not be written: %1 the program&apos;s name, %2 the system&apos;s reason (&quot;No space left on device&quot;), in the player&apos;s language. The standard tools&apos; own words for it.</extracomment>
        <translation>%1: error de escritura: %2</translation>
    </message>
</context>
<context>
    <name>Levels</name>
    <message>
        <source>This is the Real Game!</source>
        <extracomment>The level messages stand in a fixed box beside the board, centred and wrapped: about 30 characters a line, five lines at most. Level 1&apos;s opens the Regular Game.</extracomment>
        <translation>¡Este es el juego de verdad!</translation>
    </message>
    <message>
        <source>This is Level 2!</source>
        <translation>¡Este es el nivel 2!</translation>
    </message>
    <message>
        <source>This is Level 3, You&apos;re GOOD!</source>
        <translation>Este es el nivel 3, ¡lo haces BIEN!</translation>
    </message>
    <message>
        <source>This is Level 4, You&apos;re REAL GOOD!</source>
        <translation>Este es el nivel 4, ¡lo haces MUY BIEN!</translation>
    </message>
    <message>
        <source>This is Level 5, Are you Cheating?!</source>
        <translation>Este es el nivel 5, ¿¡estás haciendo trampa?!</translation>
    </message>
    <message>
        <source>This is Level 6, Are you For Real?!</source>
        <translation>Este es el nivel 6, ¿¡va en serio?!</translation>
    </message>
    <message>
        <source>This is Level 7, NO WAY, HOW ARE YOU DOING THIS??!!!</source>
        <translation>Este es el nivel 7, NO PUEDE SER, ¿¿CÓMO LO HACES??!!!</translation>
    </message>
    <message>
        <source>This is Level 8, You beat this and your a robot or something!!!</source>
        <extracomment>&quot;your&quot; stands for &quot;you&apos;re&quot;: if you beat this level, you are a robot or something.</extracomment>
        <translation>Este es el nivel 8, ¡si superas este, eres un robot o algo así!!!</translation>
    </message>
    <message>
        <source>This is the Pattern Game.</source>
        <extracomment>Label1&apos;s message in Pattern Play, the free mode after level 8 (menu Game &gt; Pattern Play).</extracomment>
        <translation>Este es el juego de patrones.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Entire  Puzzle</source>
        <extracomment>A move button below and above the board: it turns all five rings at once. The move buttons have no access key. The English captions have two spaces between their words; one is enough in a translation.</extracomment>
        <translation>Todo el puzle</translation>
    </message>
    <message>
        <source>Lower  Left</source>
        <extracomment>A move button below the board, left: it turns the loops of the lower left quarter.</extracomment>
        <translation>Abajo izquierda</translation>
    </message>
    <message>
        <source>Lower  Right</source>
        <extracomment>A move button below the board, right: it turns the loops of the lower right quarter.</extracomment>
        <translation>Abajo derecha</translation>
    </message>
    <message>
        <source>Upper  Left</source>
        <extracomment>A move button above the board, left: it turns the loops of the upper left quarter.</extracomment>
        <translation>Arriba izquierda</translation>
    </message>
    <message>
        <source>Upper  Right</source>
        <extracomment>A move button above the board, right: it turns the loops of the upper right quarter.</extracomment>
        <translation>Arriba derecha</translation>
    </message>
    <message>
        <source>First Ring color =</source>
        <extracomment>A ring header: the ring&apos;s colour word follows it on the same line, written in that colour (&quot;First Ring color = Blue&quot;), so keep the &quot;=&quot; at the end. Ring 1 is the outermost, ring 5 the centre. About 18 characters fit before the colour word.</extracomment>
        <translation>Color 1.er anillo =</translation>
    </message>
    <message>
        <source>Second Ring color =</source>
        <translation>Color 2.º anillo =</translation>
    </message>
    <message>
        <source>Third Ring color =</source>
        <translation>Color 3.er anillo =</translation>
    </message>
    <message>
        <source>Fourth Ring color =</source>
        <translation>Color 4.º anillo =</translation>
    </message>
    <message>
        <source>Fifth Ring color =</source>
        <translation>Color 5.º anillo =</translation>
    </message>
    <message>
        <source>4 &amp;Quadrants</source>
        <extracomment>Pattern Play&apos;s button that makes four quadrant moves at once. The window&apos;s buttons and the menu bar&apos;s titles share the Alt key: their access keys (the letter after &quot;&amp;&quot;) must all differ.</extracomment>
        <translation>&amp;4 cuadrantes</translation>
    </message>
    <message>
        <source>&amp;Shuffle</source>
        <extracomment>The button that mixes the board at the start of a level.</extracomment>
        <translation>&amp;Mezclar</translation>
    </message>
    <message>
        <source>&amp;Whole Grid</source>
        <extracomment>Pattern Play&apos;s button that turns the whole grid (all five rings) once.</extracomment>
        <translation>&amp;Tablero entero</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <extracomment>The button that repaints every ring in its home colour (in Pattern Play).</extracomment>
        <translation>&amp;Restablecer</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <comment>button</comment>
        <extracomment>The button that ends the game at once.</extracomment>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;First Ring</source>
        <extracomment>Change &gt; Colors &gt; First Ring: the colours of the outermost ring, beside All Rings.</extracomment>
        <translation>&amp;Primer anillo</translation>
    </message>
    <message>
        <source>&amp;Second Ring</source>
        <translation>&amp;Segundo anillo</translation>
    </message>
    <message>
        <source>&amp;Third Ring</source>
        <translation>T&amp;ercer anillo</translation>
    </message>
    <message>
        <source>F&amp;ourth Ring</source>
        <translation>&amp;Cuarto anillo</translation>
    </message>
    <message>
        <source>F&amp;ifth Ring</source>
        <extracomment>Change &gt; Colors &gt; Fifth Ring: the colours of the centre&apos;s four cells.</extracomment>
        <translation>&amp;Quinto anillo</translation>
    </message>
    <message>
        <source>&amp;Red</source>
        <extracomment>A colour item of each ring&apos;s colour menu and of All Rings: the ring&apos;s home colour.</extracomment>
        <translation>&amp;Rojo</translation>
    </message>
    <message>
        <source>&amp;Blue</source>
        <translation>&amp;Azul</translation>
    </message>
    <message>
        <source>&amp;Green</source>
        <translation>&amp;Verde</translation>
    </message>
    <message>
        <source>&amp;Yellow</source>
        <translation>Amar&amp;illo</translation>
    </message>
    <message>
        <source>Gr&amp;ay</source>
        <extracomment>The colour grey, as an item of the colour menus.</extracomment>
        <translation>&amp;Gris</translation>
    </message>
    <message>
        <source>&amp;Magenta</source>
        <translation>&amp;Magenta</translation>
    </message>
    <message>
        <source>&amp;Cyan</source>
        <translation>&amp;Cian</translation>
    </message>
    <message>
        <source>&amp;White</source>
        <translation>&amp;Blanco</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <extracomment>The menu bar&apos;s titles share the Alt key with the window&apos;s buttons: their access keys (the letter after &quot;&amp;&quot;) must all differ from each other and from the buttons&apos;.</extracomment>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <comment>menu item</comment>
        <extracomment>File &gt; Exit: ends the game at once, as the Exit button does.</extracomment>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Change </source>
        <extracomment>The menu of colours and shapes. The English caption ends in a space; keep one.</extracomment>
        <translation>&amp;Cambiar </translation>
    </message>
    <message>
        <source>&amp;Colors</source>
        <translation>&amp;Colores</translation>
    </message>
    <message>
        <source>&amp;All Rings</source>
        <translation>&amp;Todos los anillos</translation>
    </message>
    <message>
        <source>&amp;Shapes</source>
        <translation>&amp;Formas</translation>
    </message>
    <message>
        <source>S&amp;quares</source>
        <translation>&amp;Cuadrados</translation>
    </message>
    <message>
        <source>&amp;Rounded Squares</source>
        <translation>Cuadrados &amp;redondeados</translation>
    </message>
    <message>
        <source>Color &amp;Marks</source>
        <extracomment>Change &gt; Shapes &gt; Color Marks: a shape on every cell that names its colour, for players who cannot tell some colours apart.</extracomment>
        <translation>&amp;Marcas de color</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <extracomment>The menu of the two modes, Pattern Play and the Regular Game (the eight levels).</extracomment>
        <translation>&amp;Juego</translation>
    </message>
    <message>
        <source>P&amp;attern Play</source>
        <translation>Juego de &amp;patrones</translation>
    </message>
    <message>
        <source>&amp;Regular Game</source>
        <translation>Juego &amp;normal</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>&amp;How to Play</source>
        <translation>&amp;Cómo jugar</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Acerca de</translation>
    </message>
</context>
<context>
    <name>MessageBoxes</name>
    <message>
        <source>Congratulations. You Have Done The Impossible.........Solved Tessaloop.                                I Didn&apos;t Think Anyone Could Do That!!!!!!!!!!</source>
        <extracomment>The box after level 8 is solved. The 32 spaces push the second sentence onto a line of its own in most boxes; keep them before your second sentence.</extracomment>
        <translation>Enhorabuena. Has logrado lo imposible.........Tessaloop resuelto.                                ¡No creía que nadie pudiera hacerlo!!!!!!!!!!</translation>
    </message>
    <message>
        <source>Tessaloop is Beat!!! </source>
        <extracomment>The congratulation box&apos;s title; &quot;Beat&quot; stands for &quot;beaten&quot;. Every box title ends in a space.</extracomment>
        <translation>¡Tessaloop derrotado!!! </translation>
    </message>
    <message>
        <source>The object of this game is to get all the squares back to their original color.To begin the game, click the Shuffle button. This will randomly mix the colors of the entire 10 x 10 square grid.To find the original pattern use the Upper Left, Upper Right, Lower Left, Lower Right and Entire Puzzle buttons. Please note that the game is divided into four quadrants, outlined in bold. You may change the colors of the puzzle under the Menu item, Change Colors. To start the game over,  click the Reset button, which will bring the squares back to their original colors. If you have changed colors during the game, they will remain the same. To end the game, click the Exit button. The ReadMe.txt file, which goes into further detail is located on the setup disk.</source>
        <extracomment>The How to Play box: one paragraph, wrapped by the box. Name the buttons and the menu as your translation captions them (Shuffle, Upper Left ... Entire Puzzle, Reset, Exit, Change &gt; Colors), without their access keys. The English pieces join without a space after &quot;color.&quot; and &quot;grid.&quot;; write your sentences with their usual spaces. The last sentence is the game&apos;s own, although no such file comes with it: translate it as it stands.</extracomment>
        <translation>El objetivo del juego es devolver todas las casillas a su color original. Para empezar, pulsa el botón «Mezclar»: mezclará al azar los colores de toda la cuadrícula de 10 × 10 casillas. Para recuperar el dibujo original, usa los botones «Arriba izquierda», «Arriba derecha», «Abajo izquierda», «Abajo derecha» y «Todo el puzle». Ten en cuenta que el juego está dividido en cuatro cuadrantes, marcados con un borde grueso. Puedes cambiar los colores del puzle en el menú «Cambiar &gt; Colores». Para volver a empezar, pulsa el botón «Restablecer», que devolverá a las casillas sus colores originales. Si has cambiado colores durante la partida, se mantendrán. Para terminar el juego, pulsa el botón «Salir». El archivo ReadMe.txt, que da más detalles, se encuentra en el disco de instalación.</translation>
    </message>
    <message>
        <source>How To Play Tessaloop </source>
        <extracomment>The How to Play box&apos;s title. Every box title ends in a space.</extracomment>
        <translation>Cómo jugar a Tessaloop </translation>
    </message>
</context>
</TS>
