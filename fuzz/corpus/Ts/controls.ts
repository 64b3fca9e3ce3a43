<?xml version="1.0"?>
<!DOCTYPE TS>
<TS version="2.1"><context><name>S</name><message numerus="yes"><source>a&#13;b<byte value="x7"/></source><comment>L|x</comment><translation type="vanished">c</translation></message></context></TS>
